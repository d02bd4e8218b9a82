// A start of the engine's own front end between two pulls of a text. A port-engine voice makes the
// pulled speech on a thread of its own, which reads the properties that the start replaces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/label.h"

namespace zuv::test {
namespace {

using Start = std::pair<const char*, std::function<_eTypeResult()>>;

// The voice of each kind, and the three starts of its own front end.
class FrontEndStarts : public testing::Test {
 protected:
  FrontEndStarts() {
    std::filesystem::copy_file(VoiceRoot() + "/zuv_en_US_f00.cfg", parametric_.path("cfg"));
    std::filesystem::copy_file(VoiceRoot() + "/zuv_en_US.lng", parametric_.path("lng"));
  }
  ~FrontEndStarts() override { ENGINE_Finalize(); }

  // Its folder, "f" for the parametric voice or "l" for the port-engine voice.
  std::string FolderOf(std::string_view kind) const {
    return kind == "f" ? parametric_.path() : VoiceRoot() + "/en_US_l01";
  }

  std::vector<Start> StartsOf(std::string_view kind) const {
    const std::string folder = FolderOf(kind);
    IEngine& engine = *ENGINE_GetEngine();
    return {{"IEngine::Initialize(folder)",
             [&engine, folder] { return engine.Initialize(folder.c_str()); }},
            {"IEngine::Initialize(cfg, lng)",
             [&engine, folder] {
               return engine.Initialize((folder + "/cfg").c_str(), (folder + "/lng").c_str());
             }},
            {"ENGINE_InitializeFrontEnd_1", [folder] {
               const std::vector<_VoiceDataFdInfo> records =
                   OpenRecords({{kVoiceFileConfig, folder + "/cfg"},
                                {kVoiceFileLanguageData, folder + "/lng"}});
               const auto result =
                   ENGINE_InitializeFrontEnd_1(records.data(), static_cast<int>(records.size()));
               // Those that a refusal leaves to the host.
               if (result == kResultBusy) {
                 for (const auto& record : records) close(record.descriptor);
               }
               return result;
             }}};
  }

  // Long enough that the port-engine voice's thread is still analysing at a start.
  const std::string text_ = LongText(12);

 private:
  const TempFolder parametric_;
};

// The voice's own front end loaded anew: the text goes on to its end as if nothing had happened,
// on the voice that speaks on the caller's thread and on the one that has a thread of its own.
TEST_F(FrontEndStarts, LeaveAPulledTextToGoOn) {
  for (const char* kind : {"f", "l"}) {
    ASSERT_EQ(StartVoice(kind), kResultOk);
    const Pulled whole = PullWhole(text_);
    ASSERT_EQ(whole.end, kResultEndOfText);
    for (const auto& [name, start] : StartsOf(kind)) {
      SCOPED_TRACE(std::string(kind) + ": " + name);
      ASSERT_EQ(ENGINE_InputText(text_.c_str()), kResultOk);
      Pulled pulled;
      PullOn(pulled, kBlocksBeforeTheChange);
      EXPECT_EQ(start(), kResultOk);
      PullOn(pulled);
      EXPECT_EQ(pulled.end, kResultEndOfText);
      EXPECT_EQ(pulled.samples, whole.samples);
    }
  }
}

// Makes each start, once, as the voice's analysis adds a label.
struct StartingListener final : ILabelListener {
  void OnInitialize() override {}
  void OnFinalize() override {}
  void OnAdd(const char*) override {
    for (const auto& [name, start] : std::exchange(starts, {})) results.push_back(start());
  }
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  std::vector<Start> starts;
  std::vector<_eTypeResult> results;
};

// From a label listener that the voice's analysis tells, on whichever thread that runs, a start
// would replace the properties under the analysis: each is refused, and the text goes on whole.
TEST_F(FrontEndStarts, AreRefusedToALabelListenerOfThePulledText) {
  for (const char* kind : {"f", "l"}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(StartVoice(kind), kResultOk);
    const Pulled whole = PullWhole(text_);
    // The voice's synthesizer keeps it until the voice ends.
    StartingListener listener;
    listener.starts = StartsOf(kind);
    ASSERT_TRUE(ENGINE_AddListener(&listener));
    const Pulled pulled = PullWhole(text_);
    ENGINE_Finalize();
    EXPECT_EQ(listener.results, std::vector(3, kResultBusy));
    EXPECT_EQ(pulled.end, kResultEndOfText);
    EXPECT_EQ(pulled.samples, whole.samples);
  }
}

}  // namespace
}  // namespace zuv::test
