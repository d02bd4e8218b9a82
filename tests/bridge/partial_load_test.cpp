// A partial load on an engine whose voice tasks share reaches every road alike, whichever way the
// host hands the part over, and also when a later file is missing.
#include <gtest/gtest.h>

#include <functional>

#include "bridge/partial_roads.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

TEST(APartialLoad, ReachesEveryRoadByPathDescriptorAndManifest) {
  const PortVoice voice;
  const Part part;
  const char* const path = part.path().c_str();
  const char* const withMissing[] = {path, "/nonexistent/part.lng"};
  std::vector<_VoiceDataFdInfo> records;
  const struct {
    const char* name;
    _eTypeResult result;
    std::function<_eTypeResult()> load;
  } loads[] = {{"by path", kResultOk, [&] { return ENGINE_LoadPartialBinary(1, &path); }},
               {"by descriptor", kResultOk,
                [&] {
                  records = part.OpenRecords();
                  return ENGINE_LoadPartialBinaryWithFD(1, records.data());
                }},
               {"by manifest", kResultOk,
                [&] { return ENGINE_LoadPartialBinaryWithManifest(part.folder().c_str()); }},
               {"with a missing file after it", kResultLanguageFileNotOpened,
                [&] { return ENGINE_LoadPartialBinary(2, withMissing); }}};

  StartTasksAndParametric(voice);
  const Roads before = ReadRoads();
  ASSERT_EQ(before.pulled.end, kResultEndOfText);
  ASSERT_EQ(before.g2p.find(kPartReading), std::string::npos) << before.g2p;
  std::optional<Roads> withPart;
  for (const auto& [name, result, load] : loads) {
    SCOPED_TRACE(name);
    StartTasksAndParametric(voice);
    const long descriptors = OpenDescriptors();
    EXPECT_EQ(load(), result);
    EXPECT_EQ(OpenDescriptors(), descriptors)
        << "the library closes what it takes over, and nothing else stays open";
    const Roads roads = ReadRoads();
    EXPECT_EQ(roads.g2p.rfind(kPartReading, 0), 0u) << roads.g2p;
    EXPECT_EQ(roads.taskG2P, roads.g2p);
    EXPECT_EQ(roads.pulled.end, kResultEndOfText);
    EXPECT_NE(roads.pulled.samples, before.pulled.samples);
    EXPECT_NE(roads.task, before.task);
    if (!withPart) withPart = roads;
    EXPECT_TRUE(roads == *withPart) << "the same on every way in";
  }
  ReleaseEngine();
  ENGINE_Finalize();
}

// A part that the tokenizer reads reaches the tasks' synthesizers too, which share the engine's
// own front end: "hello" is then spoken as "goodbye" is.
TEST(APartialLoad, OfATreeThatRewritesTokensReachesTheTasks) {
  const PortVoice voice;
  const Part part("rewrite_tree.txt", "0=h 1=e 2=l 3=l 4=o -> \"5/goodbye\"\n");
  StartTasksAndParametric(voice);
  const Roads goodbye = ReadRoads("goodbye");
  const char* const path = part.path().c_str();
  ASSERT_EQ(ENGINE_LoadPartialBinary(1, &path), kResultOk);
  const Roads hello = ReadRoads("hello");
  EXPECT_EQ(hello.g2p, goodbye.g2p);
  EXPECT_EQ(hello.pulled.samples, goodbye.pulled.samples);
  EXPECT_EQ(hello.task, goodbye.task);
  ReleaseEngine();
  ENGINE_Finalize();
}

}  // namespace
}  // namespace zuv::test
