// Refused allocations while a partial load changes an engine whose voice tasks share: after each,
// the roads agree (all as before, all with the part, or the synthesizer's front end finalised) and
// once memory is back the load, after ENGINE_Initialize where the front end was finalised, brings
// the part to every road. No descriptor that the library took over stays open.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "bridge/partial_roads.h"
#include "refused_allocations/memory_results.h"
#include "refused_allocations/refused_allocations.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr size_t kEveryUpTo = 40, kMostSpread = 40;  // under a sanitizer

// A load that never read a record leaves its descriptor to the host, who closes it here.
void CloseUnread(const std::vector<_VoiceDataFdInfo>& records, const std::string& path) {
  for (const _VoiceDataFdInfo& record : records) {
    std::error_code error;
    const auto target =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(record.descriptor), error);
    if (!error && target == path) close(record.descriptor);
  }
}

TEST(APartialLoadThatRunsOutOfMemory, LeavesTheRoadsAgreeing) {
  const PortVoice voice;
  const Part part;
  const char* const path = part.path().c_str();
  std::vector<_VoiceDataFdInfo> records;
  const struct {
    const char* name;
    std::function<_eTypeResult()> load;
    std::function<void()> prepare;
  } loads[] = {
      {"by path", [&] { return ENGINE_LoadPartialBinary(1, &path); }, [] {}},
      {"by descriptor", [&] { return ENGINE_LoadPartialBinaryWithFD(1, records.data()); },
       [&] { records = part.OpenRecords(); }},
      {"by manifest", [&] { return ENGINE_LoadPartialBinaryWithManifest(part.folder().c_str()); },
       [] {}}};

  StartTasksAndParametric(voice);
  const Roads before = ReadRoads();
  for (const auto& [name, load, prepare] : loads) {
    SCOPED_TRACE(name);
    StartTasksAndParametric(voice);
    prepare();
    ASSERT_EQ(load(), kResultOk);
    const Roads withPart = ReadRoads();
    ASSERT_FALSE(withPart == before);
    StartTasksAndParametric(voice);
    prepare();
    const Allocations blocks = BlocksOf(load);
    size_t failed = 0;
    for (const size_t refused : BlocksToRefuse(blocks, kEveryUpTo, kMostSpread)) {
      SCOPED_TRACE(refused);
      StartTasksAndParametric(voice);
      const long descriptors = OpenDescriptors();
      prepare();
      const _eTypeResult result = WithBlockRefused(refused, load);
      failed += result != kResultOk;
      EXPECT_TRUE(result == kResultOk || NamesMemory(result)) << result;
      CloseUnread(records, part.path());
      EXPECT_EQ(OpenDescriptors(), descriptors)
          << "nothing that the library opened or took over stays open";
      const Roads roads = ReadRoads();
      if (result == kResultOk) {
        EXPECT_TRUE(roads == withPart) << "a load that succeeds reaches every road";
      } else if (roads.spokenFinalised()) {
        EXPECT_TRUE(roads.task == before.task || roads.task == withPart.task);
        EXPECT_EQ(ENGINE_Initialize(), kResultOk);
      } else {
        EXPECT_TRUE(roads == before) << "a load that names memory changes no road";
      }
      prepare();
      EXPECT_EQ(load(), kResultOk) << "the same load once memory is back";
      EXPECT_TRUE(ReadRoads() == withPart) << "reaches every road";
    }
    EXPECT_GT(failed, 0u);
  }
  ReleaseEngine();
  ENGINE_Finalize();
}

// The library takes the host's descriptors over when a start of the front end fails, and closes
// them once read when it succeeds.
TEST(AFrontEndStartThatRunsOutOfMemory, LeavesNoDescriptorOpen) {
  const std::string voices = VoiceRoot();
  const auto records = [&] {
    return OpenRecords({{kVoiceFileConfig, voices + "/zuv_en_US_f00.cfg"},
                        {kVoiceFileLanguageData, voices + "/zuv_en_US.lng"}});
  };

  std::vector<_VoiceDataFdInfo> given;
  const auto start = [&] { return ENGINE_InitializeFrontEnd_1(given.data(), given.size()); };
  ASSERT_EQ(StartVoice("f"), kResultOk);
  given = records();
  const Allocations blocks = BlocksOf(start);
  for (const size_t refused : BlocksToRefuse(blocks, kEveryUpTo, kMostSpread)) {
    SCOPED_TRACE(refused);
    const long descriptors = OpenDescriptors();
    given = records();
    const _eTypeResult result = WithBlockRefused(refused, start);
    EXPECT_TRUE(result == kResultOk || NamesMemory(result)) << result;
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
  // A selection by path again, rather than by the spent records of the last start.
  EXPECT_EQ(StartVoice("f"), kResultOk);
  ENGINE_Finalize();
}

}  // namespace
}  // namespace zuv::test
