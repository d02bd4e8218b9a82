// What a load that fails leaves of the global engine.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

Pulled PullWhole(const char* text) {
  Pulled pulled;
  if (ENGINE_InputText(text) == kResultOk) PullOn(pulled);
  return pulled;
}

std::string Variant() {
  const char* variant = ENGINE_GetProperty("_variant");
  return variant ? variant : "none";
}

// A failure between two pulls leaves the engine as it was: the text goes on whole, the voice then
// speaks as it did and starts again as the same voice, and the tasks speak on.
TEST(AFailedLoad, LeavesTheEngineAsItWas) {
  const PortVoice voice;
  const TempFolder root;
  // Its database lies where the loader does not look.
  voice.Install(root.path("no-database/cfg"), root.path("no-database/lng"),
                root.path("elsewhere/" + voice.name + ".kvx"));
  const std::string withoutDatabase = root.path("no-database");
  const std::string nowhere = root.path("nowhere");
  const std::string config = voice.folder + "/cfg";
  // The port-engine voice's cfg alone, with no language data beside it.
  const std::string configAlone = root.path("config-alone");
  std::filesystem::create_directories(configAlone);
  std::filesystem::copy_file(config, configAlone + "/cfg");
  const auto initialize = [](const std::string& folder) {
    return static_cast<int>(ENGINE_GetEngine()->Initialize(folder.c_str(), 1));
  };
  // The loads, and the voices that they fail on: the port-engine voice lacks the parametric
  // voice's speaker.
  const std::tuple<const char*, std::string_view, std::function<int()>> loads[] = {
      {"IEngine::Initialize of the port-engine voice", "f",
       [&] { return initialize(voice.folder); }},
      {"IEngine::Initialize of a voice without its database", "fl",
       [&] { return initialize(withoutDatabase); }},
      {"IEngine::Initialize of a folder that is not there", "fl",
       [&] { return initialize(nowhere); }},
      {"IEngine::Initialize of a front end without language data", "fl",
       [&] { return static_cast<int>(ENGINE_GetEngine()->Initialize(configAlone.c_str())); }},
      {"IEngine::Initialize of a cfg and a language data file that is not there", "fl",
       [&] {
         return static_cast<int>(ENGINE_GetEngine()->Initialize(config.c_str(), nowhere.c_str()));
       }},
      {"ENGINE_InitializeFrontEnd_1 without records", "fl",
       [] { return static_cast<int>(ENGINE_InitializeFrontEnd_1(nullptr, 0)); }},
      {"ENGINE_InitializeFrontEnd_1 without language data", "fl", [&] {
         const _VoiceDataFdInfo records[] = {{0, kVoiceFileConfig, open(config.c_str(), O_RDONLY),
                                              0, std::filesystem::file_size(config)}};
         return static_cast<int>(ENGINE_InitializeFrontEnd_1(records, 1));
       }}};
  for (const char* kind : {"f", "l"}) {
    StartPulling(kind, voice);
    Pulled whole;
    PullOn(whole);
    ASSERT_EQ(whole.end, kResultEndOfText);
    const Pcm task = RunTask("Good morning.");
    for (const auto& [name, kinds, load] : loads) {
      if (kinds.find(kind) == std::string_view::npos) continue;
      SCOPED_TRACE(std::string(kind) + ": " + name);
      StartPulling(kind, voice);
      Pulled pulled;
      PullOn(pulled, kBlocksBeforeTheChange);
      const std::string variant = Variant();
      EXPECT_NE(load(), 0);
      PullOn(pulled);
      EXPECT_EQ(pulled.end, kResultEndOfText);
      EXPECT_EQ(pulled.samples, whole.samples) << "the pulled text goes on whole";
      EXPECT_EQ(RunTask("Good morning."), task);
      EXPECT_EQ(Variant(), variant) << "the properties are the voice's";
      EXPECT_EQ(PullWhole(kPulledText).samples, whole.samples) << "the voice speaks as it did";
      EXPECT_EQ(ENGINE_Initialize(), kResultOk);
      EXPECT_EQ(PullWhole(kPulledText).samples, whole.samples) << "the same voice starts again";
    }
  }
  ReleaseEngine();
  ENGINE_Finalize();
}

// An engine of its own loads on a trial too: a failure leaves its front end to the analysis calls.
TEST(AFailedLoad, LeavesAnEngineOfItsOwnAsItWas) {
  const PortVoice voice;
  const TempFolder root;
  // Where an engine of its own looks for the database, and where it does not.
  voice.Install(root.path("library/cfg"), root.path("library/lng"),
                root.path("library/data/voices/" + voice.name + ".kvx"));
  voice.Install(root.path("no-database/cfg"), root.path("no-database/lng"),
                root.path("elsewhere/" + voice.name + ".kvx"));
  IEngine* const engine = static_cast<IEngine*>(IENGINE_New());
  const auto normalized = [engine] {
    char* const text = ENGINE_Normalize(engine, "12 dogs.");
    const std::string copy = text ? text : "(null)";
    ENGINE_Free(text);
    return copy;
  };
  ASSERT_EQ(engine->Initialize(root.path("library").c_str(), 1), kResultOk);
  const std::string before = normalized();
  EXPECT_NE(before, "");
  for (const std::string& folder : {root.path("no-database"), root.path("nowhere")}) {
    SCOPED_TRACE(folder);
    EXPECT_NE(engine->Initialize(folder.c_str(), 1), kResultOk);
    EXPECT_EQ(normalized(), before);
  }
  IENGINE_Delete(engine);
}

}  // namespace
}  // namespace zuv::test
