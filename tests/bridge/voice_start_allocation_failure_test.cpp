// A refused allocation while the unit-selection voice starts, by the ENGINE_ calls and by the task
// road: the start fails with a code of memory and leaves no voice half loaded, nothing speaks until
// a start succeeds, and the next start speaks whole.
//
// The test's own code must not allocate while allocations are counted: its buffers are reserved
// beforehand, and its callbacks only note what they are told.
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "bridge/receiver.h"
#include "refused_allocations/memory_results.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr const char* kText = "It costs $4.50 on May 5.";
constexpr int kBlockSamples = 80;

// The voice that speaks before the unit-selection one starts, if any.
enum class Before { Nothing, ParametricVoice };

class VoiceStart : public testing::TestWithParam<Before> {
 protected:
  ~VoiceStart() override {
    ENGINE_Finalize();
    ENGINE_SetAudioCallback(nullptr, nullptr);
  }

  // Leaves the engine as the unit-selection voice finds it.
  void SetTheStage() {
    ENGINE_Finalize();
    if (GetParam() == Before::ParametricVoice) {
      ASSERT_EQ(ENGINE_SetVoice(kModePlain, voices.c_str(), 0, "en", "US", "f", 0), 0u);
      ASSERT_EQ(ENGINE_Initialize(), 0u);
    }
  }

  // As a host starts a voice: the first failure of the two calls.
  unsigned StartUnitVoice() {
    const unsigned selected = ENGINE_SetVoice(kModePlain, voices.c_str(), 0, "en", "US", "l", 1);
    initializing = selected == kResultOk;
    return initializing ? ENGINE_Initialize() : selected;
  }

  unsigned SayByCallback() {
    heard.samples.clear();
    ENGINE_SetAudioCallback(Receive, this);
    return ENGINE_InputText(kText);
  }

  static void Receive(const char* pcm, int bytes, int, int, const char*, _eTypeResult, void* user) {
    static_cast<VoiceStart*>(user)->heard.Take(pcm, bytes);
  }

  // Gives the text and pulls until the end or a failure, which it returns.
  unsigned SayByPulling() {
    heard.samples.clear();
    ENGINE_SetAudioCallback(nullptr, nullptr);
    if (const unsigned given = ENGINE_InputText(kText)) return given;
    short block[kBlockSamples];
    for (;;) {
      const unsigned result = ENGINE_Synthesize(block);
      if (result != kResultOk) return result;
      heard.Take(block, sizeof block);
    }
  }

  // The port engine has ended, and every way of speaking fails and gives nothing.
  void ExpectSilentFailures(size_t refused) {
    EXPECT_FALSE(initialized) << refused;
    EXPECT_NE(SayByCallback(), kResultOk) << refused;
    EXPECT_TRUE(heard.samples.empty()) << refused;
    const unsigned pulled = SayByPulling();
    EXPECT_NE(pulled, kResultOk) << refused;
    EXPECT_NE(pulled, kResultEndOfText) << refused;
    EXPECT_TRUE(heard.samples.empty()) << refused;
    short block[kBlockSamples];
    int count = -1;
    const _T_Origin* origin = nullptr;
    EXPECT_NE(ENGINE_Synthesize_1(&count, &origin, block, kBlockSamples), kResultOk) << refused;
    EXPECT_EQ(count, 0) << refused;
  }

  const std::string voices = VoiceRoot();
  bool initializing = false;  // the last start came as far as ENGINE_Initialize
  Receiver heard;
};

TEST_P(VoiceStart, FailsForMemoryLeavingNothingAndTheNextStartSpeaksWhole) {
  SetTheStage();
  ASSERT_EQ(StartUnitVoice(), kResultOk);
  ASSERT_EQ(SayByCallback(), kResultOk);
  const Pcm whole = heard.samples;
  ASSERT_GT(whole.size(), PortVoice::kRate / 2);
  ASSERT_EQ(SayByPulling(), kResultEndOfText);
  ASSERT_EQ(WithoutZeros(heard.samples), WithoutZeros(whole));

  SetTheStage();
  const Allocations blocks = BlocksOf([&] { StartUnitVoice(); });
  ASSERT_FALSE(blocks.cBlocks.empty()) << "the voice's files are opened by the C library";
  for (const size_t refused : BlocksOfAStartToRefuse(blocks)) {
    SetTheStage();
    const unsigned result = WithBlockRefused(refused, [&] { return StartUnitVoice(); });
    // A file or folder that could not be opened for memory is no missing one.
    if (std::ranges::count(blocks.cBlocks, refused)) {
      EXPECT_NE(result, kResultOk) << refused;
    }
    if (result == kResultOk) {
      EXPECT_EQ(SayByCallback(), kResultOk) << refused;
      EXPECT_EQ(heard.samples, whole) << refused;
    } else {
      EXPECT_TRUE(NamesMemory(result)) << refused << ": " << result;
      // A voice that was not selected leaves the engine with the one before, if any.
      if (initializing) ExpectSilentFailures(refused);
    }
    ASSERT_EQ(StartUnitVoice(), kResultOk) << refused;
    EXPECT_EQ(SayByCallback(), kResultOk) << refused;
    EXPECT_EQ(heard.samples, whole) << refused;
  }
}

INSTANTIATE_TEST_SUITE_P(FreshOrAfterTheParametricVoice, VoiceStart,
                         testing::Values(Before::Nothing, Before::ParametricVoice));

// Where the task road finds the voice: in a folder of its own, or in the "belib" folder of one,
// which has its database in "data/voices/" and whose parent has no cfg.
enum class Layout { Flat, Library };

// The task road's engine, whose start loads the voice and fills the pool.
class EngineStart : public testing::TestWithParam<Layout> {
 protected:
  EngineStart() {
    if (GetParam() == Layout::Flat) {
      voice.Install(root.path());
    } else {
      voice.Install(folder + "/cfg", folder + "/lng",
                    folder + "/data/voices/" + voice.name + ".kvx");
    }
  }
  ~EngineStart() override { ReleaseEngine(); }

  int Create() const { return CreateEngine(nullptr, folder.c_str(), nullptr, 1); }

  // A task that cannot start, since no thread or voice would speak it.
  static void ExpectNoTaskTaken(size_t refused) {
    void* const task = NewTask(kText);
    EXPECT_EQ(StartTask(task), kTaskNoSynthesizer) << refused;
    DeleteTask(task);
  }

  const TempFolder root;
  const std::string folder =
      GetParam() == Layout::Flat ? root.path() + "/" : root.path("en_US_l01/belib");
  const PortVoice voice;
};

TEST_P(EngineStart, FailsForMemoryAndTheNextStartSpeaksWhole) {
  ASSERT_EQ(Create(), 0);
  const Pcm whole = RunTask(kText);
  ASSERT_GT(whole.size(), PortVoice::kRate / 2);
  ReleaseEngine();
  const Allocations blocks = BlocksOf([&] { Create(); });
  for (const size_t refused : BlocksOfAStartToRefuse(blocks)) {
    ReleaseEngine();
    const int result = WithBlockRefused(refused, [&] { return Create(); });
    if (result != 0) {
      EXPECT_TRUE(NamesMemory(result)) << refused << ": " << result;
      EXPECT_FALSE(initialized) << refused;
      ExpectNoTaskTaken(refused);
    } else {
      EXPECT_EQ(RunTask(kText), whole) << refused;
    }
    ASSERT_EQ(Create(), 0) << refused;
    EXPECT_EQ(RunTask(kText), whole) << refused;
  }
}

// A second start that fails for memory leaves the engine that works as it was, threads and all.
TEST_P(EngineStart, ThatFailsForMemoryLeavesTheWorkingEngineSpeaking) {
  ASSERT_EQ(Create(), 0);
  const Pcm whole = RunTask(kText);
  ASSERT_GT(whole.size(), PortVoice::kRate / 2);
  const Allocations blocks = BlocksOf([&] { Create(); });
  size_t failed = 0;
  for (const size_t refused : BlocksOfAStartToRefuse(blocks)) {
    const int result = WithBlockRefused(refused, [&] { return Create(); });
    EXPECT_TRUE(result == 0 || NamesMemory(result)) << refused << ": " << result;
    failed += result != 0;
    EXPECT_EQ(RunTask(kText), whole) << refused;
  }
  EXPECT_GT(failed, 0u);
}

// Tasks that wait for the one thread are spoken after a second start that fails for memory, also
// when the new voice has loaded and only its threads could not start, and are told that they were
// dropped by one that succeeds. The threads start among the last blocks that the starting thread
// asks for; what the engine's threads ask for meanwhile is not counted.
TEST_P(EngineStart, ThatFailsForMemoryLeavesTheWaitingTasksToBeSpoken) {
  constexpr size_t kLastBlocks = 40;
  ASSERT_EQ(Create(), 0);
  const Pcm alone = RunTask(kText);
  Pcm buffer(kTaskAudioBytes / 2);
  // The voice's thread speaks a task that blocks it, with one waiting behind.
  const auto setTheStage = [&](void*& blocker, void*& waiting) {
    blocker = StartBlockingTask();
    waiting = NewTask(kText);
    ASSERT_EQ(StartTask(waiting), 0);
  };
  void *blocker, *waiting;
  setTheStage(blocker, waiting);
  const size_t count = AllocationsOf([&] { Create(); }, Counted::OnThisThread);
  for (void* task : {blocker, waiting}) DeleteTask(task);
  size_t failed = 0;
  for (size_t refused = count - std::min(count, kLastBlocks) + 1; refused <= count; ++refused) {
    setTheStage(blocker, waiting);
    const int result = WithBlockRefused(
        refused, [&] { return Create(); }, Counted::OnThisThread);
    EXPECT_TRUE(result == 0 || NamesMemory(result)) << refused << ": " << result;
    StopTask(blocker);
    EXPECT_EQ(FetchAll(waiting), result == 0 ? Pcm() : alone) << refused << ": " << result;
    EXPECT_EQ(FetchAudio(waiting, buffer.data()), result == 0 ? kTaskDropped : 0) << refused;
    failed += result != 0;
    for (void* task : {blocker, waiting}) DeleteTask(task);
    EXPECT_EQ(RunTask(kText), alone) << refused;
  }
  EXPECT_GT(failed, 0u);
}

void ReceiveFromTheEngine(const char* pcm, int bytes, int, int, const char*, _eTypeResult,
                          void* user) {
  static_cast<Receiver*>(user)->Take(pcm, bytes);
}

// What the engine's own voice speaks of the text, by the audio callback.
Pcm SpokenByTheEngine() {
  Receiver heard;
  ENGINE_SetAudioCallback(ReceiveFromTheEngine, &heard);
  const unsigned said = ENGINE_InputText(kText);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  return said == kResultOk ? heard.samples : Pcm();
}

// Counts the starts that the global engine tells of. It allocates nothing, so that it may listen
// while blocks are refused.
struct StartsTold final : IEngineListener {
  // The engine keeps its listeners for good, so there is one, added once.
  static StartsTold& Listening() {
    static StartsTold told;
    ENGINE_GetEngine()->AddListener(&told);
    return told;
  }
  void OnAdded(IEngine*, int) override {}
  void OnInitialized(IEngine*) override { ++starts; }
  void OnFinalize(IEngine*) override {}
  void OnInputText(IEngine*, const char*) override {}
  void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override {}
  int starts = 0;
};

// ENGINE_Initialize while a task waits for the one thread, where the threads cannot start again:
// the voice has started, and the listeners are told so once; the result names memory only when
// memory for the threads ran out; the waiting task is dropped, since no thread is left to speak it;
// and the next start of the threads speaks whole. A start that gives up for memory before the
// threads tells the listeners nothing.
TEST_P(EngineStart, ThatRestartsNoThreadsTellsOfTheStartAndDropsTheWaitingTasks) {
  constexpr size_t kLastBlocks = 40;
  ASSERT_EQ(Create(), 0);
  const Pcm alone = RunTask(kText);
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  const Pcm engineWhole = SpokenByTheEngine();
  ASSERT_GT(engineWhole.size(), PortVoice::kRate / 2);
  StartsTold& told = StartsTold::Listening();
  Pcm buffer(kTaskAudioBytes / 2);
  void *blocker, *waiting;
  const auto setTheStage = [&] {
    blocker = StartBlockingTask();
    waiting = NewTask(kText);
    ASSERT_EQ(StartTask(waiting), 0);
    told.starts = 0;
  };
  const auto expectNoThreads = [&](unsigned result, unsigned expected) {
    EXPECT_EQ(result, expected);
    EXPECT_EQ(told.starts, 1);
    EXPECT_EQ(SpokenByTheEngine(), engineWhole);
    // A task left queued with no thread would never end.
    ASSERT_EQ(IsTaskFinished(waiting), 1);
    EXPECT_EQ(FetchAudio(waiting, buffer.data()), kTaskDropped);
    ASSERT_EQ(InitializeCommonEngine(1), 0);
  };
  const auto clearTheStage = [&](void* probe) {
    for (void* task : {probe, blocker, waiting}) DeleteTask(task);
    EXPECT_EQ(RunTask(kText), alone);
  };

  setTheStage();
  const unsigned refusedThreads = [] {
    const RefusedThreads refused;
    return ENGINE_Initialize();
  }();
  void* probe = NewTask(kText);
  EXPECT_EQ(StartTask(probe), kTaskNoSynthesizer);
  expectNoThreads(refusedThreads, kResultNoSynthesizer);
  clearTheStage(probe);

  setTheStage();
  const size_t count = AllocationsOf([] { ENGINE_Initialize(); }, Counted::OnThisThread);
  for (void* task : {blocker, waiting}) DeleteTask(task);
  size_t withoutThreads = 0;
  for (size_t refused = count - std::min(count, kLastBlocks) + 1; refused <= count; ++refused) {
    SCOPED_TRACE(refused);
    setTheStage();
    const unsigned result = WithBlockRefused(
        refused, [] { return ENGINE_Initialize(); }, Counted::OnThisThread);
    probe = NewTask(kText);
    if (StartTask(probe) == kTaskNoSynthesizer) {
      ++withoutThreads;
      expectNoThreads(result, kResultOutOfMemory);
    } else {
      EXPECT_TRUE(result == kResultOk || NamesMemory(result)) << result;
      EXPECT_EQ(told.starts, result == kResultOk ? 1 : 0);
    }
    clearTheStage(probe);
  }
  EXPECT_GT(withoutThreads, 0u);
}

// Starting the threads alone names memory as the whole start does, and leaves the threads that
// ran speaking.
TEST_P(EngineStart, StartsItsThreadsOrNamesMemory) {
  ASSERT_EQ(Create(), 0);
  const Pcm whole = RunTask(kText);
  const size_t count = AllocationsOf([] { InitializeCommonEngine(2); });
  size_t failed = 0;
  for (size_t refused = 1; refused <= count; ++refused) {
    const int result = WithBlockRefused(refused, [] { return InitializeCommonEngine(2); });
    if (result != 0) {
      EXPECT_EQ(result, kResultOutOfMemory) << refused;
      ++failed;
    }
    EXPECT_EQ(RunTask(kText), whole) << refused;
    ASSERT_EQ(InitializeCommonEngine(2), 0) << refused;
    EXPECT_EQ(RunTask(kText), whole) << refused;
  }
  EXPECT_GT(failed, 0u);
}

// Stopping, deleting and releasing ask for no memory, so they cannot fail for the lack of it; the
// engine is released with a task still being spoken.
TEST_P(EngineStart, EndsWithoutAskingForMemory) {
  ASSERT_EQ(Create(), 0);
  void* const spoken = NewTask(kText);
  ASSERT_EQ(StartTask(spoken), 0);
  FetchAll(spoken);
  EXPECT_EQ(AllocationsOf([&] { DeleteTask(spoken); }, Counted::OnThisThread), 0u);
  void* const speaking = NewTask(kText);
  ASSERT_EQ(StartTask(speaking), 0);
  // The thread that speaks asks for memory meanwhile, and is not counted.
  EXPECT_EQ(AllocationsOf([&] { StopTask(speaking); }, Counted::OnThisThread), 0u);
  EXPECT_EQ(AllocationsOf([] { ReleaseEngine(); }, Counted::OnThisThread), 0u);
  DeleteTask(speaking);
}

// Each block that starting a task asks for, on either road: a task that cannot start for memory
// says so and is not left queued, and it starts and speaks whole next time.
class TaskStart : public testing::TestWithParam<bool> {
 protected:
  TaskStart() {
    voice.Install(root.path());
    EXPECT_EQ(CreateEngine(nullptr, (root.path() + "/").c_str(), nullptr, 1), 0);
    if (calledBack()) SetTaskAudioCallback(task, Receive, this);
  }
  ~TaskStart() override {
    DeleteTask(task);
    ReleaseEngine();
  }

  bool calledBack() const { return GetParam(); }

  // What StartTask gives, with nothing heard yet.
  int Start() {
    heard.samples.clear();
    return StartTask(task);
  }

  // 0 once all is fetched, else the failure of the task.
  int FetchAll() {
    for (;;) {
      const int bytes = FetchAudio(task, buffer.data());
      if (bytes <= 0) return bytes;
      heard.Take(buffer.data(), bytes);
    }
  }

  static void Receive(const void* data, unsigned bytes, int, void* user) {
    static_cast<TaskStart*>(user)->heard.Take(data, bytes);
  }

  const TempFolder root;
  const PortVoice voice;
  void* const task = NewTask(kText);
  Pcm buffer = Pcm(kTaskAudioBytes / 2);
  Receiver heard;
};

TEST_P(TaskStart, NamesMemoryAndStartsWholeNextTime) {
  ASSERT_EQ(Start(), 0);
  if (!calledBack()) FetchAll();
  const Pcm whole = heard.samples;
  ASSERT_GT(whole.size(), PortVoice::kRate / 2);
  // Only the start is counted: the queued road speaks on another thread afterwards.
  const size_t count = AllocationsOf([&] { Start(); });
  if (!calledBack()) FetchAll();
  for (size_t refused = 1; refused <= count; ++refused) {
    const int result = WithBlockRefused(refused, [&] { return Start(); });
    // A queued task may also meet the refusal while it is spoken, and then fails.
    const int fetched = calledBack() ? 0 : FetchAll();
    if (result == 0 && fetched == 0) {
      EXPECT_EQ(heard.samples, whole) << refused;
    } else if (calledBack()) {
      EXPECT_TRUE(NamesMemory(result)) << refused << ": " << result;
    } else if (result != 0) {
      EXPECT_EQ(result, kTaskRefused) << refused;
      EXPECT_EQ(IsTaskFinished(task), 1) << refused;
    } else {
      EXPECT_TRUE(NamesMemory(-fetched)) << refused << ": " << fetched;
    }
    EXPECT_EQ(Start(), 0) << refused;
    if (!calledBack()) FetchAll();
    EXPECT_EQ(heard.samples, whole) << refused;
  }
}

INSTANTIATE_TEST_SUITE_P(FlatOrLibraryFolder, EngineStart,
                         testing::Values(Layout::Flat, Layout::Library));
INSTANTIATE_TEST_SUITE_P(FetchedOrCalledBack, TaskStart, testing::Bool());

// A CreateEngine that fails gives the engine its voice back as it was, with the text that it pulls.
TEST(APulledText, GoesOnAfterACreateEngineThatFails) {
  const PortVoice voice;
  for (const char* kind : {"f", "l"}) {
    SCOPED_TRACE(kind);
    StartPulling(kind, voice);
    Pulled whole;
    PullOn(whole);
    StartPulling(kind, voice);
    Pulled pulled;
    PullOn(pulled, kBlocksBeforeTheChange);
    {
      const RefusedThreads refused;
      EXPECT_NE(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), 0);
    }
    PullOn(pulled);
    EXPECT_EQ(pulled.end, kResultEndOfText);
    EXPECT_EQ(pulled.samples, whole.samples);
  }
  ReleaseEngine();
  ENGINE_Finalize();
}

// It leaves a voice selected by the host's descriptors to be started from them.
TEST(ACreateEngineThatFails, LeavesTheHostsDescriptorsToStartFrom) {
  const TempFolder root;
  const PortVoice voice;
  voice.Install(root.path());
  ReleaseEngine();
  ASSERT_EQ(StartVoice("l"), kResultOk);
  ASSERT_EQ(ENGINE_InputText(kPulledText), kResultOk);
  Pulled byPath;
  PullOn(byPath);
  const std::vector<_VoiceDataFdInfo> records = voice.OpenRecords(root.path());
  ASSERT_EQ(ENGINE_SetVoiceWithFD(0, records.data(), records.size(), "en", "US", "l", 1), 0u);
  {
    const RefusedThreads refused;
    EXPECT_NE(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), 0);
  }
  EXPECT_EQ(ENGINE_Initialize(), kResultOk);
  ASSERT_EQ(ENGINE_InputText(kPulledText), kResultOk);
  Pulled byDescriptors;
  PullOn(byDescriptors);
  EXPECT_EQ(byDescriptors.samples, byPath.samples);
  ReleaseEngine();
  ENGINE_Finalize();
  // The tests after it select by path.
  ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1);
}

}  // namespace
}  // namespace zuv::test
