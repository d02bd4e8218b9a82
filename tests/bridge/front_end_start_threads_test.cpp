// A start of the engine's own front end between two pulls of a text. A port-engine voice makes the
// pulled speech on a thread of its own, which reads the properties that the start replaces.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"

namespace zuv::test {
namespace {

// Where a voice's front end lies, as a folder and as its two files.
struct FrontEndFiles {
  std::string folder;
  std::string config;
  std::string language;
};

Pulled PullWhole(const std::string& text) {
  Pulled pulled;
  if (ENGINE_InputText(text.c_str()) == kResultOk) PullOn(pulled);
  return pulled;
}

std::vector<_VoiceDataFdInfo> OpenRecords(const FrontEndFiles& files) {
  std::vector<_VoiceDataFdInfo> records;
  for (const auto& [kind, path] : {std::pair{kVoiceFileConfig, files.config},
                                   std::pair{kVoiceFileLanguageData, files.language}}) {
    records.push_back({0, static_cast<uint32_t>(kind), open(path.c_str(), O_RDONLY), 0,
                       std::filesystem::file_size(path)});
  }
  return records;
}

// The voice's own front end loaded anew: the text goes on to its end as if nothing had happened,
// on the voice that speaks on the caller's thread and on the one that has a thread of its own.
TEST(APulledText, GoesOnAcrossAStartOfTheFrontEndAlone) {
  const TempFolder parametric;
  std::filesystem::copy_file(VoiceRoot() + "/zuv_en_US_f00.cfg", parametric.path("cfg"));
  std::filesystem::copy_file(VoiceRoot() + "/zuv_en_US.lng", parametric.path("lng"));
  const std::string portFolder = VoiceRoot() + "/en_US_l01";
  const std::pair<const char*, FrontEndFiles> voices[] = {
      {"f", {parametric.path(), parametric.path("cfg"), parametric.path("lng")}},
      {"l", {portFolder, portFolder + "/cfg", portFolder + "/lng"}}};
  // Long enough that the port-engine voice's thread is still analysing at the start.
  const std::string text = LongText(12);
  IEngine& engine = *ENGINE_GetEngine();
  for (const auto& [kind, files] : voices) {
    const std::pair<const char*, std::function<_eTypeResult()>> starts[] = {
        {"IEngine::Initialize(folder)", [&] { return engine.Initialize(files.folder.c_str()); }},
        {"IEngine::Initialize(cfg, lng)",
         [&] { return engine.Initialize(files.config.c_str(), files.language.c_str()); }},
        {"ENGINE_InitializeFrontEnd_1", [&] {
           const auto records = OpenRecords(files);
           return ENGINE_InitializeFrontEnd_1(records.data(), static_cast<int>(records.size()));
         }}};
    ASSERT_EQ(StartVoice(kind), kResultOk);
    const Pulled whole = PullWhole(text);
    ASSERT_EQ(whole.end, kResultEndOfText);
    for (const auto& [name, start] : starts) {
      SCOPED_TRACE(std::string(kind) + ": " + name);
      ASSERT_EQ(ENGINE_InputText(text.c_str()), kResultOk);
      Pulled pulled;
      PullOn(pulled, kBlocksBeforeTheChange);
      EXPECT_EQ(start(), kResultOk);
      PullOn(pulled);
      EXPECT_EQ(pulled.end, kResultEndOfText);
      EXPECT_EQ(pulled.samples, whole.samples);
    }
  }
  ENGINE_Finalize();
}

}  // namespace
}  // namespace zuv::test
