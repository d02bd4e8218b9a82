#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "bridge/engine_changes.h"
#include "bridge/engine_listener.h"
#include "bridge/kept_engine.h"
#include "bridge/port_voice.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;

constexpr int kBusy = kResultBusy;

struct Listener {
  Listener(
      void* task, std::function<void()> act = [] {})
      : act(std::move(act)) {
    SetTaskAudioCallback(task, Receive, this);
  }

  static void Receive(const void* data, unsigned bytes, int last, void* user) {
    auto& self = *static_cast<Listener*>(user);
    const auto* first = static_cast<const int16_t*>(data);
    self.samples.insert(self.samples.end(), first, first + bytes / 2);
    self.lastCalls += last;
    if (bytes > 0) self.act();
  }

  std::function<void()> act;
  Pcm samples;
  int lastCalls = 0;
};

// What the calls that change the engine answer, in the order CreateEngine, ReleaseEngine,
// InitializeCommonEngine and ReleaseCommonEngine.
std::vector<int> ChangesAnswered(const std::string& folder) {
  return {CreateEngine(nullptr, folder.c_str(), nullptr, 1), ReleaseEngine(),
          InitializeCommonEngine(1), ReleaseCommonEngine()};
}

// Starts a task that may have run before, and fetches all that it gives.
Pcm RunTaskAgain(void* task) {
  EXPECT_EQ(StartTask(task), 0);
  return FetchAll(task);
}

class Tasks : public testing::Test {
 protected:
  Tasks() {
    voice.Install(root.path());
    EXPECT_EQ(CreateEngine(nullptr, (root.path() + "/").c_str(), nullptr, 1), 0);
  }
  ~Tasks() override {
    DeleteTask(task);
    ReleaseEngine();
  }

  std::array<std::string, kTaskOptionPairs> Headers() const {
    char names[kTaskOptionPairs][kTaskTextBytes], values[kTaskOptionPairs][kTaskTextBytes];
    GetTaskOptionPair(task, std::array{+names[0], +names[1], +names[2]}.data(),
                      std::array{+values[0], +values[1], +values[2]}.data());
    return {values[0], values[1], values[2]};
  }

  const EngineKept kept;
  const TempFolder root;
  const PortVoice voice;
  void* task = NewTask("Good morning, everyone. Shall we begin?");
};

TEST_F(Tasks, CheckTheirOptions) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"content-type", "text/plain;charset=UTF-8", 0},
      {"Content-Type", "", 0},
      {"Content-Type", "text/html", -20},
      {"Content-Type", "application/json;charset=latin1", -20},
      {"accept-encoding", "audio/mpeg", -21},
      {"Accept", "audio/raw;bitrate=1;speedrate=0", -21},
      {"Accept", "audio/raw;speedrate=nan", -21},
      {"Accept", "audio/raw;speedrate=1e99", -21},
      {"Accept", "audio/raw;samplerate=-1", -21},
      {"Accept", "audio/raw;samplerate=1", -21},
      {"Accept", "audio/raw;samplerate=499", -21},
      {"Accept", "audio/raw;samplerate=768001", -21},
      {"Accept", "audio/raw;samplerate=2000000000", -21},
      {"Accept", "*/*", 0},
      {"speaker", "L01", 0},
      {"speaker", "F01", -22},
      {"locale", "en_US", 0},
      {"locale", "0123456789abcdef", -23},
      {"MultiSpeaker", "F2", -24},
      {"Accep", "", -23},
      {nullptr, nullptr, -23}};
  for (const auto& [name, value, result] : cases) {
    EXPECT_EQ(SetTaskOption(task, name, value), result) << testing::PrintToString(value);
  }
  EXPECT_THAT(
      Headers(),
      ElementsAre("audio/raw;coding=pcm;bitrate=24000;samplerate=24000;speedrate=1.00;f0rate=1.00;",
                  "l01", "7"));
  SetTaskOption(task, "Accept", "audio/raw;coding=opus; f0rate=1.2;ending_silence_duration=9");
  EXPECT_EQ(Headers()[0],
            "audio/raw;coding=opus;bitrate=24000;samplerate=24000;speedrate=1.00;f0rate=1.20;"
            "ending_silence_duration=9");
}

TEST_F(Tasks, ObeyRatePitchAndSampleRate) {
  const std::string text = "We all know where the yellow line ran.";
  const Pcm plain = RunTask(text);
  const double pitch = MedianPitch(plain, 16000).hz;
  EXPECT_EQ(plain.size() % 960, 0u);

  const Pcm resampled = RunTask(text, "audio/raw");
  EXPECT_NEAR(resampled.size(), plain.size() * 1.5, 2000);
  EXPECT_NEAR(MedianPitch(resampled, 24000).hz, pitch, 5);
  EXPECT_LT(RunTask(text, "audio/raw;samplerate=16000;speedrate=1.5").size(), plain.size() * 0.85);
  EXPECT_GT(MedianPitch(RunTask(text, "audio/raw;samplerate=16000;f0rate=1.5"), 16000).hz,
            pitch * 1.2);
  EXPECT_TRUE(RunTask(text, "audio/raw;coding=silk").empty());
  EXPECT_EQ(RunTask("\U0001F680"), RunTask(" rocket "));
}

// However many full stops there are, they make at most 10 s of silence.
TEST_F(Tasks, PauseForFullStopsButNotWithoutBound) {
  std::string stops;
  for (int i = 0; i < 1000; ++i) stops += "\u3002";
  EXPECT_EQ(RunTask(stops, "audio/raw;samplerate=16000"), Pcm(10 * 16000));
  EXPECT_EQ(RunTask("\u3002\u3002\u3002\u3002", "audio/raw;samplerate=16000"), Pcm(24000));
}

TEST_F(Tasks, GiveTheSameAudioByCallbackAndByEitherFetch) {
  ASSERT_EQ(StartTask(task), 0);
  const Pcm fetched = FetchAll(task);
  EXPECT_TRUE(IsTaskFinished(task));

  static size_t notified = 0;
  ASSERT_EQ(StartTask(task), 0);
  Pcm buffer(kTaskAudioBytes / 2);
  while (FetchAudio_1(task, buffer.data(), [](int bytes, int) { notified += bytes / 2; }) > 0) {
  }
  EXPECT_EQ(notified, fetched.size());

  Listener listener(task);
  EXPECT_EQ(StartTask(task), 0);
  EXPECT_EQ(listener.lastCalls, 1);
  EXPECT_EQ(WithoutZeros(listener.samples), WithoutZeros(fetched));
}

TEST_F(Tasks, FinishWhenTheyFail) {
  Listener listener(task);
  SetTaskText(task, nullptr);
  EXPECT_EQ(StartTask(task), kResultEmptyText);
  EXPECT_EQ(listener.lastCalls, 1);
  EXPECT_EQ(IsTaskFinished(task), 1);
  for (const char* accept : {"audio/raw;speedrate=0.0002", "audio/raw;speedrate=300"}) {
    SetTaskOption(task, "Accept", accept);
    EXPECT_EQ(StartTask(task), -1);
  }

  // A host that waits for the task to finish sees it finish; fetching then shows the failure.
  void* const queued = NewTask("");
  ASSERT_EQ(StartTask(queued), 0);
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       IsTaskFinished(queued) == 0 && std::chrono::steady_clock::now() < giveUp;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(IsTaskFinished(queued), 1);
  Pcm buffer(kTaskAudioBytes / 2);
  EXPECT_EQ(FetchAudio(queued, buffer.data()), -kResultEmptyText);
  EXPECT_EQ(IsTaskFinished(queued), 1);
  SetTaskText(queued, "Yes.");
  EXPECT_FALSE(RunTaskAgain(queued).empty());
  EXPECT_EQ(IsTaskFinished(queued), 1);

  // A callback that throws loses the sentence that it was called for, as one that the voice cannot
  // speak, and hears the rest.
  Listener alone(queued);
  EXPECT_EQ(StartTask(queued), 0);
  const size_t oneSentence = alone.samples.size();
  bool thrown = false;
  Listener throwing(queued, [&] {
    if (!std::exchange(thrown, true)) throw std::runtime_error("the host's buffer is full");
  });
  SetTaskText(queued, "Yes. Yes.");
  EXPECT_EQ(StartTask(queued), kResultSentenceFailed);
  EXPECT_EQ(throwing.lastCalls, 1);
  EXPECT_GT(throwing.samples.size(), oneSentence);
  DeleteTask(queued);
}

// A fetch that cannot be made is refused, never taken for the end of the audio.
TEST_F(Tasks, RefuseNullArguments) {
  Pcm buffer(kTaskAudioBytes / 2);
  for (const auto& [fetched, out] : {std::pair{static_cast<void*>(nullptr), buffer.data()},
                                     std::pair{task, static_cast<int16_t*>(nullptr)}}) {
    EXPECT_EQ(FetchAudio(fetched, out), kTaskRefused);
    EXPECT_EQ(FetchAudio_1(fetched, out, nullptr), kTaskRefused);
  }
  char name[kTaskTextBytes] = "", value[kTaskTextBytes] = "";
  char* names[kTaskOptionPairs] = {name, name, nullptr};
  char* values[kTaskOptionPairs] = {value, value, value};
  EXPECT_EQ(GetTaskOptionPair(task, names, values), kTaskRefused);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(GetTaskOptionPair(nullptr, names, values), kTaskRefused);
  EXPECT_FALSE(RunTaskAgain(task).empty());  // the task is as it was
}

// No task is taken that no thread or synthesizer would speak. A count that no thread would have a
// synthesizer for is refused before the threads end: the running task and the waiting one are
// spoken on, and so are those started after.
TEST_F(Tasks, NeedThreadsAndAVoice) {
  const Pcm alone = RunTaskAgain(task);
  Pcm buffer(kTaskAudioBytes / 2);
  for (const int count : {0, -1, 11}) {
    void* const running = StartBlockingTask();
    ASSERT_EQ(StartTask(task), 0);
    EXPECT_EQ(InitializeCommonEngine(count), kTaskNoSynthesizer) << count;
    EXPECT_GT(FetchAudio(running, buffer.data()), 0) << count;
    DeleteTask(running);
    EXPECT_EQ(FetchAll(task), alone) << count;
    EXPECT_EQ(RunTaskAgain(task), alone) << count;
  }
  EXPECT_EQ(InitializeCommonEngine(2), 0);
  EXPECT_EQ(RunTaskAgain(task), alone);

  ReleaseEngine();
  EXPECT_EQ(InitializeCommonEngine(2), kTaskNoSynthesizer);
  EXPECT_EQ(StartTask(task), kTaskNoSynthesizer);
}

// The engine that works goes on working when another fails to start.
TEST_F(Tasks, OutliveAFailedCreation) {
  const TempFolder other;
  voice.Install(other.path("c/cfg"), other.path("c/lng"), other.path("c/elsewhere"));
  const Pcm before = RunTaskAgain(task);
  ASSERT_FALSE(before.empty());
  for (const char* folder : {"c", "d"}) {
    EXPECT_NE(CreateEngine(nullptr, other.path(folder).c_str(), nullptr, 1), 0) << folder;
    EXPECT_EQ(RunTaskAgain(task), before) << folder;
  }
  // The threads went with the voice, and the failure is still the folder's.
  ENGINE_Finalize();
  EXPECT_EQ(CreateEngine(nullptr, other.path("d").c_str(), nullptr, 1), kResultConfigMissing);
}

TEST_F(Tasks, CanBeStoppedAndDeletedFromTheirCallback) {
  void* const nested = NewTask("Yes.");
  Listener unheard(nested);
  Listener stopping(task, [&] {
    EXPECT_EQ(StartTask(nested), kTaskQueueFull);
    EXPECT_EQ(ReleaseEngine(), kTaskRefused);
    StopTask(task);
  });
  StartTask(task);
  EXPECT_EQ(stopping.lastCalls, 1);
  EXPECT_LT(stopping.samples.size(), 8000u);

  Listener deleting(nested, [&] { DeleteTask(nested); });
  StartTask(nested);
  EXPECT_EQ(deleting.lastCalls, 0);
}

// A change of the engine tells its listeners, which may not change it too: that would wait for
// itself. They may run tasks, which have threads to run on once a voice is in place.
TEST_F(Tasks, RefuseChangesFromTheListenersThatAChangeTells) {
  std::vector<int> answers;
  struct {
    int started = 0;
    Pcm samples;
  } ownTask;
  {
    const ListenerActing listener([&] {
      answers = ChangesAnswered(root.path());
      void* const own = NewTask("Yes.");
      ownTask = {StartTask(own), FetchAll(own)};
      DeleteTask(own);
    });
    EXPECT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 2), 0);
    EXPECT_THAT(answers, ElementsAre(kTaskRefused, kTaskRefused, kTaskRefused, kTaskRefused));
    EXPECT_EQ(ownTask.started, 0);
    EXPECT_FALSE(ownTask.samples.empty());
    EXPECT_FALSE(RunTaskAgain(task).empty());
    answers.clear();
    EXPECT_EQ(ReleaseEngine(), 0);
    EXPECT_THAT(answers, ElementsAre(kTaskRefused, kTaskRefused, kTaskRefused, kTaskRefused));
    EXPECT_EQ(ownTask.started, kTaskNoSynthesizer);
    EXPECT_EQ(StartTask(task), kTaskNoSynthesizer);
  }
  // A listener that throws is told as by ENGINE_Initialize and ENGINE_Finalize, but what it is told
  // of has happened: the new voice's threads have dropped the waiting task, and then the voice
  // goes.
  ASSERT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 1), 0);
  void* const blocker = StartBlockingTask();
  ASSERT_EQ(StartTask(task), 0);
  {
    const ListenerActing listener([] { throw std::runtime_error("the host's log is closed"); });
    EXPECT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 1), kResultOutOfMemory);
    std::vector<char> audio(kTaskAudioBytes);
    EXPECT_EQ(FetchAudio(task, audio.data()), kTaskDropped);
    DeleteTask(blocker);
    EXPECT_FALSE(RunTaskAgain(task).empty());
    // The IEngine operation throws it on, once the voice is in place and its threads have ended.
    EXPECT_THROW(ENGINE_GetEngine()->Initialize(root.path().c_str(), 1), std::runtime_error);
    EXPECT_EQ(InitializeCommonEngine(1), 0);
    EXPECT_FALSE(RunTaskAgain(task).empty());
    EXPECT_EQ(ReleaseEngine(), kResultOutOfMemory);
  }
  EXPECT_EQ(StartTask(task), kTaskNoSynthesizer);
  ASSERT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 1), 0);
  EXPECT_FALSE(RunTaskAgain(task).empty());
}

// Every start of the front end alone loads anew the properties and settings that a speaking task
// reads: each is refused while one speaks, and the task speaks on as it would alone.
TEST_F(Tasks, KeepTheirVoicesPropertiesWhileTheyAreSpoken) {
  const std::string folder = root.path();
  const std::string config = root.path("cfg"), language = root.path("lng");
  const std::pair<const char*, std::function<int()>> starts[] = {
      {"IEngine::Initialize(folder)",
       [&] { return static_cast<int>(ENGINE_GetEngine()->Initialize(folder.c_str())); }},
      {"IEngine::Initialize(cfg, lng)",
       [&] {
         return static_cast<int>(ENGINE_GetEngine()->Initialize(config.c_str(), language.c_str()));
       }},
      // Last, since it leaves a selection by descriptors, which the starts from paths would read.
      {"ENGINE_InitializeFrontEnd_1", [this] {
         const std::vector<_VoiceDataFdInfo> records = voice.OpenRecords(root.path());
         return ENGINE_InitializeFrontEnd_1(records.data(), static_cast<int>(records.size()));
       }}};
  const Pcm alone = RunTaskAgain(task);
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    void* const blocker = StartBlockingTask();
    EXPECT_EQ(start(), kBusy);
    DeleteTask(blocker);
    EXPECT_EQ(start(), kResultOk);
    EXPECT_EQ(RunTaskAgain(task), alone);
  }
}

TEST_F(Tasks, NeedAnEngineThatFoundItsVoice) {
  const TempFolder other;
  voice.Install(other.path("a/cfg"), other.path("a/belib/lng"),
                other.path("a/belib/data/voices/" + voice.name + ".kvx"));
  voice.Install(other.path("b"));
  voice.Install(other.path("c/cfg"), other.path("c/lng"), other.path("c/elsewhere"));
  const std::tuple<const char*, int, int> cases[] = {{"a/belib", 2, 0}, {"b/belib/", 10, 0},
                                                     {"b", 0, -3},      {"b", 11, -3},
                                                     {"c", 1, -12},     {"d", 1, 227}};
  for (const auto& [folder, count, result] : cases) {
    ReleaseEngine();
    EXPECT_EQ(CreateEngine(nullptr, other.path(folder).c_str(), nullptr, count), result) << folder;
    EXPECT_EQ(StartTask(task), result == 0 ? 0 : kTaskNoSynthesizer) << folder;
    EXPECT_EQ(FetchAll(task).empty(), result != 0) << folder;
  }
}

// CreateEngine loads its voice into the engine behind the ENGINE_ calls, in place of a voice that
// ENGINE_Initialize started, and keeps the audio callback that the host set; but a callback of
// that voice can neither replace nor release it while it speaks, and the threads go on.
TEST(EngineVoice, IsReplacedByCreateEngineButNotWhileItSpeaks) {
  const TempFolder root;
  const PortVoice voice;
  voice.Install(root.path());
  struct Heard {
    const std::string folder;
    std::vector<int> answers;  // of CreateEngine and ReleaseEngine
    size_t bytes = 0;
  } heard{root.path(), {}};
  ENGINE_SetAudioCallback(
      [](const char*, int bytes, int, int, const char*, _eTypeResult, void* user) {
        auto& heard = *static_cast<Heard*>(user);
        if (heard.answers.empty()) {
          heard.answers = {CreateEngine(nullptr, heard.folder.c_str(), nullptr, 1),
                           ReleaseEngine()};
        }
        heard.bytes += bytes;
      },
      &heard);
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "f", 0), 0u);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  EXPECT_EQ(ENGINE_InputText("Good morning."), kResultOk);
  EXPECT_THAT(heard.answers, ElementsAre(kBusy, kBusy));
  EXPECT_GT(heard.bytes, PortVoice::kRate / 2);

  ASSERT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 1), 0);
  EXPECT_EQ(ENGINE_InputText("Good morning."), kResultNotInitialized);
  const Pcm spoken = RunTask("Good morning.");
  EXPECT_FALSE(spoken.empty());
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  heard.bytes = 0;
  heard.answers.clear();
  EXPECT_EQ(ENGINE_InputText("Good morning."), kResultOk);
  EXPECT_THAT(heard.answers, ElementsAre(kBusy, kBusy));
  EXPECT_GT(heard.bytes, PortVoice::kRate / 2);
  EXPECT_EQ(RunTask("Good morning."), spoken);
  ReleaseEngine();
  ENGINE_SetAudioCallback(nullptr, nullptr);
}

// Asks for every change once, however often it is called, and counts the calls.
struct AskingForChanges {
  explicit AskingForChanges(std::string folder) : folder(std::move(folder)) {}
  void operator()() {
    ++calls;
    if (!answers.empty()) return;
    for (const auto& [name, change] : kChanges) answers.push_back(change(folder));
  }
  // ENGINE_ calls are refused with kResultBusy, task calls with `taskRefusal`.
  void Expect(int taskRefusal) const {
    ASSERT_EQ(answers.size(), std::size(kChanges));
    for (size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i], i < kEngineCalls ? kBusy : taskRefusal) << kChanges[i].first;
    }
  }

  std::string folder;
  std::vector<int> answers;
  int calls = 0;
};

// A change waits for the running tasks and for the ENGINE_ call that it would unload the voice of,
// and its listeners may wait for other threads: so it is refused, with nothing changed, from a
// task's callback, from the audio callback of ENGINE_InputText and from a listener that a change
// tells, and each listener is told once. A task call is refused as a task call always was, with
// kResultBusy where it interrupts an ENGINE_ call.
TEST(EngineChanges, AreRefusedWhereTheyWouldWaitForThemselves) {
  const TempFolder root;
  const PortVoice voice;
  voice.Install(root.path());
  const auto create = [&] { return CreateEngine(nullptr, root.path().c_str(), nullptr, 1); };
  ASSERT_EQ(create(), 0);
  const Pcm alone = RunTask("Good morning.");
  ASSERT_FALSE(alone.empty());
  {
    SCOPED_TRACE("a task's callback");
    AskingForChanges asking(root.path());
    void* const task = NewTask("Good morning.");
    Listener listener(task, std::ref(asking));
    EXPECT_EQ(StartTask(task), 0);
    asking.Expect(kTaskRefused);
    EXPECT_EQ(WithoutZeros(listener.samples), WithoutZeros(alone));
    DeleteTask(task);
    EXPECT_EQ(RunTask("Good morning."), alone);
  }
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  {
    SCOPED_TRACE("the audio callback of ENGINE_InputText");
    struct Heard {
      AskingForChanges asking;
      bool asks = false;
      size_t bytes = 0;
    } heard{AskingForChanges(root.path())};
    const auto onAudio = [](const char*, int bytes, int, int, const char*, _eTypeResult,
                            void* user) {
      auto& heard = *static_cast<Heard*>(user);
      heard.bytes += bytes;
      if (bytes > 0 && heard.asks) heard.asking();
    };
    ENGINE_SetAudioCallback(onAudio, &heard);
    EXPECT_EQ(ENGINE_InputText("Good morning."), kResultOk);
    const size_t unasked = std::exchange(heard.bytes, 0);
    heard.asks = true;
    EXPECT_EQ(ENGINE_InputText("Good morning."), kResultOk);
    ENGINE_SetAudioCallback(nullptr, nullptr);
    heard.asking.Expect(kBusy);
    EXPECT_GT(unasked, 0u);
    EXPECT_EQ(heard.bytes, unasked);
    EXPECT_EQ(RunTask("Good morning."), alone);
  }
  // Each change, the code of its listener's task calls, and whether tasks speak after it.
  const std::tuple<const char*, std::function<int()>, int, bool> told[] = {
      {"ENGINE_Initialize", [] { return static_cast<int>(ENGINE_Initialize()); }, kBusy, true},
      {"ENGINE_Finalize", [] { return static_cast<int>(ENGINE_Finalize()); }, kBusy, false},
      {"CreateEngine", create, kTaskRefused, true},
      {"ReleaseEngine", ReleaseEngine, kTaskRefused, false}};
  for (const auto& [name, change, taskRefusal, speaksAfter] : told) {
    SCOPED_TRACE(testing::Message() << "a listener of " << name);
    AskingForChanges asking(root.path());
    {
      const ListenerActing listener(std::ref(asking));
      EXPECT_EQ(change(), 0);
    }
    EXPECT_EQ(asking.calls, 1);
    asking.Expect(taskRefusal);
    EXPECT_EQ(RunTask("Good morning."), speaksAfter ? alone : Pcm());
    if (!speaksAfter) {
      ASSERT_EQ(create(), 0);
    }
  }
  ReleaseEngine();
}

// A voice selected by descriptors is read from them, whatever the folder; a second engine finds
// them spent, and the first goes on speaking.
TEST(EngineVoice, ComesFromTheHostsDescriptorsIfItWasSelectedByThem) {
  const EngineKept kept;
  const TempFolder root;
  const PortVoice voice;
  voice.Install(root.path());
  const std::vector<_VoiceDataFdInfo> records = voice.OpenRecords(root.path());
  ASSERT_EQ(ENGINE_SetVoiceWithFD(0, records.data(), records.size(), "en", "US", "l", 1), 0u);
  const std::string nowhere = root.path("nowhere");
  ASSERT_EQ(CreateEngine(nullptr, nowhere.c_str(), nullptr, 1), 0);
  const Pcm spoken = RunTask("Good morning.");
  EXPECT_FALSE(spoken.empty());
  for (const auto& record : records) EXPECT_EQ(fcntl(record.descriptor, F_GETFD), -1);
  EXPECT_EQ(CreateEngine(nullptr, nowhere.c_str(), nullptr, 1), kResultConfigMissing);
  EXPECT_EQ(RunTask("Good morning."), spoken);
  ReleaseEngine();
}

}  // namespace
}  // namespace zuv::test
