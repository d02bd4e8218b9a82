// A refused allocation while a load changes a started engine: the load succeeds, or names memory
// and leaves the engine as it was. Either way a text pulled across it goes on whole (unless a
// successful load cuts it), the tasks speak, the analysis of the tasks answers as before, the voice
// starts again and speaks as it did, and the same load then succeeds.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "refused_allocations/memory_results.h"
#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr const char* kTaskText = "Good morning.";
constexpr const char* kAnalysed = "12 dogs.";

std::string Normalized() {
  char* const text = GetNormalize(kAnalysed);
  const std::string copy = text ? text : "(null)";
  ENGINE_Free(text);
  return copy;
}

Pulled PullWhole() {
  Pulled pulled;
  if (ENGINE_InputText(kPulledText) == kResultOk) PullOn(pulled);
  return pulled;
}

// The host's records of a parametric voice's front end, each with a descriptor of its own.
std::vector<_VoiceDataFdInfo> FrontEndRecords(const std::string& config,
                                              const std::string& language) {
  std::vector<_VoiceDataFdInfo> records;
  for (const auto& [kind, path] :
       {std::pair{kVoiceFileConfig, config}, std::pair{kVoiceFileLanguageData, language}}) {
    records.push_back({0, static_cast<uint32_t>(kind), open(path.c_str(), O_RDONLY), 0,
                       std::filesystem::file_size(path)});
  }
  return records;
}

// As StartPulling, also after a front end was started from records, which CreateEngine would read.
void SetTheStage(const char* kind, const PortVoice& voice) {
  ASSERT_EQ(StartVoice(kind), kResultOk);
  StartPulling(kind, voice);
}

constexpr size_t kEveryUpTo = 40, kMostSpread = 60;  // under a sanitizer

struct Load {
  const char* name;
  const char* kind;  // of the voice that the ENGINE_ calls speak
  // A text of a port-engine voice is not pulled across a partial load, which it refuses.
  bool pulledAcross;
  // A voice loaded for tasks ends their threads, which CreateEngine would start.
  bool endsTheThreads;
  std::function<int()> call;
  // Run before each call, outside the count.
  std::function<void()> prepare = [] {};
};

TEST(ALoadThatRunsOutOfMemory, LeavesTheEngineAsItWas) {
  const PortVoice voice;
  const std::string voices = VoiceRoot();
  const std::string ownFolder = voices + "/en_US_l01";
  const std::string ownLanguage = ownFolder + "/lng";
  const char* const ownLanguagePaths[] = {ownLanguage.c_str()};
  const std::string parametricConfig = voices + "/zuv_en_US_f00.cfg";
  const std::string parametricLanguage = voices + "/zuv_en_US.lng";
  // The parametric voice's front end as a folder.
  const TempFolder parametric;
  std::filesystem::copy_file(parametricConfig, parametric.path("cfg"));
  std::filesystem::copy_file(parametricLanguage, parametric.path("lng"));
  std::vector<_VoiceDataFdInfo> records;
  const Load loads[] = {
      {"ENGINE_LoadPartialBinary of the voice's own language data", "l", false, false,
       [&] { return static_cast<int>(ENGINE_LoadPartialBinary(1, ownLanguagePaths)); }},
      {"IEngine::Initialize(folder, count)", "l", true, true,
       [&] { return static_cast<int>(ENGINE_GetEngine()->Initialize(ownFolder.c_str(), 1)); }},
      {"IEngine::Initialize(folder) of the voice's own front end", "f", true, false,
       [&] { return static_cast<int>(ENGINE_GetEngine()->Initialize(parametric.path().c_str())); }},
      {"IEngine::Initialize(cfg, lng) of the voice's own front end", "f", true, false,
       [&] {
         return static_cast<int>(
             ENGINE_GetEngine()->Initialize(parametricConfig.c_str(), parametricLanguage.c_str()));
       }},
      {"ENGINE_InitializeFrontEnd_1 of the voice's own records", "f", true, false,
       [&] {
         return static_cast<int>(ENGINE_InitializeFrontEnd_1(records.data(), records.size()));
       },
       [&] { records = FrontEndRecords(parametricConfig, parametricLanguage); }}};
  for (const auto& [name, kind, pulledAcross, endsTheThreads, call, prepare] : loads) {
    SCOPED_TRACE(name);
    SetTheStage(kind, voice);
    Pulled whole;
    PullOn(whole);
    ASSERT_EQ(whole.end, kResultEndOfText);
    const Pcm task = RunTask(kTaskText);
    const std::string normalized = Normalized();
    ASSERT_NE(normalized, "");
    prepare();
    ASSERT_EQ(call(), 0);
    SetTheStage(kind, voice);
    prepare();
    const Allocations blocks = BlocksOf(call);
    size_t failed = 0;
    for (const size_t refused : BlocksToRefuse(blocks, kEveryUpTo, kMostSpread)) {
      SCOPED_TRACE(refused);
      SetTheStage(kind, voice);
      Pulled pulled;
      if (pulledAcross) PullOn(pulled, kBlocksBeforeTheChange);
      prepare();
      const int result = WithBlockRefused(refused, call);
      failed += result != kResultOk;
      EXPECT_TRUE(result == kResultOk || NamesMemory(result)) << result;
      if (pulledAcross) {
        PullOn(pulled);
        // Only a voice loaded for tasks cuts the text, whose properties it replaces.
        if (result != kResultOk || !endsTheThreads) {
          EXPECT_EQ(pulled.end, kResultEndOfText);
          EXPECT_EQ(pulled.samples, whole.samples) << "the pulled text goes on whole";
        }
      }
      if (result == kResultOk && endsTheThreads) {
        ASSERT_EQ(InitializeCommonEngine(1), kTaskOk);
      }
      EXPECT_EQ(RunTask(kTaskText), task);
      EXPECT_EQ(Normalized(), normalized);
      // A front end started from records replaces the selection, which a failure leaves.
      EXPECT_EQ(result == kResultOk ? StartVoice(kind) : ENGINE_Initialize(), kResultOk);
      EXPECT_EQ(PullWhole().samples, whole.samples) << "the voice starts again";
      prepare();
      EXPECT_EQ(call(), 0) << "the same load again";
    }
    EXPECT_GT(failed, 0u);
  }
  // A selection by path again, rather than by the spent records of the last start.
  EXPECT_EQ(StartVoice("f"), kResultOk);
  ReleaseEngine();
  ENGINE_Finalize();
}

}  // namespace
}  // namespace zuv::test
