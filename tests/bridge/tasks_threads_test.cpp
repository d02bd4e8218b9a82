#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "bridge/engine_listener.h"
#include "bridge/kept_engine.h"
#include "bridge/port_voice.h"
#include "bridge/returns_within.h"
#include "support/folders.h"
#include "support/label_listener.h"
#include "zuv/engine.h"
#include "zuv/label.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

class ManyTasks : public testing::Test {
 protected:
  ~ManyTasks() override { ReleaseEngine(); }
  int Create(int threads) { return CreateEngine(nullptr, voice.folder.c_str(), nullptr, threads); }

  const EngineKept kept;
  const PortVoice voice;
};

TEST_F(ManyTasks, EachGiveTheAudioTheyGiveAlone) {
  const std::pair<const char*, const char*> requests[] = {
      {"Good morning.", "audio/raw;samplerate=16000"},
      {"Good morning.", "audio/raw;samplerate=16000;speedrate=1.4"},
      {"Is it 12 already?", "audio/raw;f0rate=1.3"},
      {"One. Two, three.", "audio/raw;samplerate=8000"}};
  ASSERT_EQ(Create(4), 0);
  std::vector<Pcm> alone;
  for (const auto& [text, accept] : requests) alone.push_back(RunTask(text, accept));

  std::vector<void*> tasks;
  for (size_t i = 0; i < 24; ++i) {
    tasks.push_back(NewTask(requests[i % 4].first, requests[i % 4].second));
    ASSERT_EQ(StartTask(tasks.back()), 0);
  }
  // The engine's own front end shares its data with those at work.
  for (const auto analyse : {GetG2P, GetNormalize}) {
    char* const answer = analyse("It is 12.");
    EXPECT_NE(answer, nullptr);
    ENGINE_Free(answer);
  }
  for (size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_FALSE(alone[i % 4].empty());
    EXPECT_EQ(FetchAll(tasks[i]), alone[i % 4]) << i;
    DeleteTask(tasks[i]);
  }
}

TEST_F(ManyTasks, FillTheQueueAndAllFinishWhenTheEngineGoes) {
  ASSERT_EQ(Create(1), 0);
  void* const blocker = StartBlockingTask();

  std::vector<void*> tasks(4000);
  for (void*& task : tasks) {
    task = NewTask("Yes.");
    ASSERT_EQ(StartTask(task), &task == &tasks.back() ? kTaskQueueFull : kTaskOk);
  }
  EXPECT_EQ(StartTask(tasks[0]), kTaskRefused);
  StopTask(tasks[0]);
  EXPECT_TRUE(IsTaskFinished(tasks[0]));
  EXPECT_EQ(StartTask(tasks.back()), kTaskOk);

  ENGINE_Finalize();
  EXPECT_TRUE(IsTaskFinished(blocker));
  DeleteTask(blocker);
  for (void* task : tasks) {
    EXPECT_TRUE(IsTaskFinished(task));
    EXPECT_TRUE(FetchAll(task).empty());
    DeleteTask(task);
  }
}

// How a task ended: its samples and the last fetch's result.
struct Fetched {
  Pcm samples;
  int end = 0;
};

Fetched FetchToTheEnd(void* task) {
  thread_local const auto buffer = std::make_unique_for_overwrite<int16_t[]>(kTaskAudioBytes);
  Fetched fetched;
  while ((fetched.end = FetchAudio(task, buffer.get())) > 0) {
    fetched.samples.insert(fetched.samples.end(), buffer.get(), buffer.get() + fetched.end / 2);
  }
  return fetched;
}

// Tasks that wait for the one thread are spoken after a CreateEngine that fails, and are told that
// they were dropped by one that succeeds.
TEST_F(ManyTasks, OutliveAFailedReplacementAndHearOfASuccessfulOne) {
  ASSERT_EQ(Create(1), 0);
  const Pcm alone = RunTask("Yes.");
  ASSERT_FALSE(alone.empty());
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced);
    void* const blocker = StartBlockingTask();
    std::vector<void*> waiting(5);
    for (void*& task : waiting) {
      task = NewTask("Yes.");
      ASSERT_EQ(StartTask(task), 0);
    }
    const std::string folder = replaced ? voice.folder : voice.folder + "/missing";
    EXPECT_EQ(CreateEngine(nullptr, folder.c_str(), nullptr, 1),
              replaced ? 0 : static_cast<int>(kResultConfigMissing));
    for (void* task : waiting) EXPECT_EQ(IsTaskFinished(task), replaced ? 1 : 0);
    FetchAll(blocker);
    DeleteTask(blocker);
    for (void* task : waiting) {
      const Fetched fetched = FetchToTheEnd(task);
      EXPECT_EQ(fetched.end, replaced ? kTaskDropped : 0);
      EXPECT_EQ(fetched.samples, replaced ? Pcm() : alone);
      EXPECT_EQ(IsTaskFinished(task), 1);
      DeleteTask(task);
    }
  }
}

// Two hosts replace the engine at once while a third runs tasks: every replacement succeeds, and
// every task speaks as it does alone or says why it did not.
TEST_F(ManyTasks, MayBeReplacedByTwoHostsAtOnce) {
  ASSERT_EQ(Create(2), 0);
  const Pcm alone = RunTask("Good morning.");
  ASSERT_FALSE(alone.empty());
  std::atomic<bool> replacing = true;
  size_t spoken = 0;
  // One task, started again and again, so that the speaker reads nothing of the engine itself.
  void* const task = NewTask("Good morning.");
  std::thread speaker([&] {
    while (replacing) {
      const int started = StartTask(task);
      const Fetched fetched = FetchToTheEnd(task);
      if (started == kTaskNoSynthesizer) continue;
      EXPECT_EQ(started, 0);
      if (fetched.end == kTaskDropped && fetched.samples.empty()) continue;
      EXPECT_EQ(fetched.end, 0);
      EXPECT_EQ(fetched.samples, alone);
      ++spoken;
    }
  });
  // Changes that were not made one at a time would wait for each other.
  ReturnsWithin(kSecondsToReturn, "Two hosts replacing the engine", [&] {
    {
      std::vector<std::jthread> hosts;
      for (int host = 0; host < 2; ++host) {
        hosts.emplace_back([&, host] {
          for (int round = 0; round < 20; ++round) EXPECT_EQ(Create(1 + (host + round) % 3), 0);
        });
      }
    }
    replacing = false;
    speaker.join();
  });
  DeleteTask(task);
  EXPECT_GT(spoken, 0u);
}

// ENGINE_Finalize and ENGINE_Initialize may come from any thread: they are ordered against the
// task road's changes, and the questions that tasks ask are ordered against them.
TEST_F(ManyTasks, AreChangedByTheEngineCallsFromAnyThread) {
  ASSERT_EQ(Create(1), 0);
  std::jthread asker([](std::stop_token stop) {
    while (!stop.stop_requested()) ENGINE_Free(GetG2P("Yes."));
  });
  {
    // A listener that takes its time holds each change open for another thread to meet it.
    const ListenerActing slow([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    std::jthread finalizer([](std::stop_token stop) {
      while (!stop.stop_requested()) EXPECT_EQ(ENGINE_Finalize(), kResultOk);
    });
    for (int round = 0; round < 10; ++round) EXPECT_EQ(Create(1 + round % 2), 0);
  }
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
    EXPECT_EQ(ENGINE_Initialize(), kResultOk);
    EXPECT_EQ(ENGINE_Finalize(), kResultOk);
  }
}

// ENGINE_Initialize while tasks run waits for the running one, whose audio has no room, and keeps
// the waiting ones, which are spoken once the voice has started.
TEST_F(ManyTasks, WaitForAStartOfTheVoice) {
  ASSERT_EQ(Create(1), 0);
  const Pcm alone = RunTask("Yes.");
  ASSERT_FALSE(alone.empty());
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
  void* const blocker = StartBlockingTask();
  std::vector<void*> waiting(3);
  for (void*& task : waiting) {
    task = NewTask("Yes.");
    ASSERT_EQ(StartTask(task), 0);
  }
  EXPECT_EQ(ENGINE_Initialize(), kResultOk);
  EXPECT_EQ(IsTaskFinished(blocker), 1);
  DeleteTask(blocker);
  for (void* task : waiting) {
    const Fetched fetched = FetchToTheEnd(task);
    EXPECT_EQ(fetched.end, 0);
    EXPECT_EQ(fetched.samples, alone);
    DeleteTask(task);
  }
  EXPECT_EQ(ENGINE_Finalize(), kResultOk);
}

// A task whose callback, as its first audio comes and once all that share `started` have arrived,
// starts a task without a callback and fetches it.
struct Fetching {
  explicit Fetching(std::latch& started) : started(started) {
    SetTaskAudioCallback(task, OnAudio, this);
  }
  static void OnAudio(const void*, unsigned bytes, int, void* user) {
    auto& self = *static_cast<Fetching*>(user);
    if (bytes == 0 || std::exchange(self.asked, true)) return;
    self.started.arrive_and_wait();
    EXPECT_EQ(StartTask(self.waiting), 0);
    self.queued.count_down();
    self.fetched = FetchToTheEnd(self.waiting);
  }
  ~Fetching() {
    DeleteTask(task);
    DeleteTask(waiting);
  }
  std::latch& started;
  std::latch queued{1};  // once `waiting` has been started
  void* const task = NewTask("Good morning.");
  void* const waiting = NewTask("Yes.");
  bool asked = false;
  Fetched fetched;
};

// A task's callback that fetches a task waiting for a synthesizer is answered: at once with
// kTaskRefused while every synthesizer is held by tasks whose callbacks wait likewise, its own
// among them; then the waiting task is spoken once a synthesizer comes free. With one to spare it
// is spoken while the callback waits.
TEST_F(ManyTasks, AnswerACallbackThatFetchesATaskThatNoThreadCouldTake) {
  // The callbacks at once, and the threads of the engine.
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {1, 2}};
  for (const auto& [callbacks, threads] : cases) {
    SCOPED_TRACE(testing::Message() << callbacks << " callbacks, " << threads << " threads");
    ASSERT_EQ(Create(threads), 0);
    const Pcm alone = RunTask("Yes.");
    ASSERT_FALSE(alone.empty());
    // Once every callback holds its synthesizer.
    std::latch started(callbacks);
    std::vector<std::unique_ptr<Fetching>> fetching;
    for (int i = 0; i < callbacks; ++i) fetching.push_back(std::make_unique<Fetching>(started));
    ReturnsWithin(kSecondsToReturn, "A callback fetching a waiting task", [&] {
      std::vector<std::jthread> hosts;
      for (const auto& each : fetching) {
        hosts.emplace_back([task = each->task] { EXPECT_EQ(StartTask(task), 0); });
      }
    });
    const bool spare = callbacks < threads;
    size_t refused = 0;
    for (const auto& each : fetching) {
      if (each->fetched.end == kTaskRefused) {
        ++refused;
        EXPECT_TRUE(each->fetched.samples.empty());
        EXPECT_EQ(FetchAll(each->waiting), alone);
      } else {
        EXPECT_EQ(each->fetched.end, 0);
        EXPECT_EQ(each->fetched.samples, alone);
      }
    }
    EXPECT_EQ(refused, spare ? 0u : 1u);
  }
}

// A task that a callback fetches, waiting for a thread while the other thread is held, is dropped
// when the threads end, also by a change that keeps the other waiting tasks, and the change ends:
// whether the fetch begins before the change or while it waits for the callback's task.
TEST_F(ManyTasks, DropTheTaskThatACallbackFetchesWhenTheThreadsEnd) {
  struct Change {
    const char* name;
    std::function<int()> make;
    bool startsTheThreads;
  };
  const Change changes[] = {
      {"ReleaseCommonEngine", ReleaseCommonEngine, false},
      {"ENGINE_Initialize", [] { return static_cast<int>(ENGINE_Initialize()); }, true},
      {"CreateEngine", [this] { return Create(2); }, true},
  };
  for (const auto& [name, change, startsTheThreads] : changes) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Create(2), 0);
    ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
    const Pcm alone = RunTask("Yes.");
    ASSERT_FALSE(alone.empty());
    void* const blocker = StartBlockingTask();
    std::latch started(1);
    Fetching fetching(started);
    std::thread host([&] { EXPECT_EQ(StartTask(fetching.task), 0); });
    fetching.queued.wait();
    ReturnsWithin(kSecondsToReturn, name, [&] {
      EXPECT_EQ(change(), 0);
      host.join();
    });
    EXPECT_EQ(fetching.fetched.end, kTaskDropped);
    EXPECT_TRUE(fetching.fetched.samples.empty());
    DeleteTask(blocker);
    if (!startsTheThreads) {
      ASSERT_EQ(InitializeCommonEngine(2), 0);
    }
    EXPECT_EQ(RunTask("Yes."), alone);
  }
}

// A task whose callback runs `act` once, as its first audio comes.
struct Acting {
  Acting() { SetTaskAudioCallback(task, OnAudio, this); }
  ~Acting() { DeleteTask(task); }
  static void OnAudio(const void*, unsigned bytes, int, void* user) {
    auto& self = *static_cast<Acting*>(user);
    if (bytes == 0 || std::exchange(self.acted, true)) return;
    self.act();
  }
  void* const task = NewTask("Good morning.");
  std::function<void()> act;
  bool acted = false;
};

// Starts each task on a host thread of its own, and returns when all have returned.
void StartEachOnItsOwnThread(std::initializer_list<const Acting*> tasks) {
  std::vector<std::jthread> hosts;
  for (const Acting* each : tasks) {
    hosts.emplace_back([task = each->task] { EXPECT_EQ(StartTask(task), 0); });
  }
}

// Waits that a callback might close into a circle: the call that would close it is refused at once,
// and the others end.
TEST_F(ManyTasks, RefuseTheWaitThatWouldCloseACircle) {
  struct Circle {
    const char* name;
    int threads;
    std::function<void(const Pcm& alone)> run;
  };
  const Circle circles[] = {
      {"a callback that fetches its own task", 1,
       [](const Pcm&) {
         Acting fetcher;
         Fetched fetched;
         fetcher.act = [&] { fetched = FetchToTheEnd(fetcher.task); };
         EXPECT_EQ(StartTask(fetcher.task), 0);
         EXPECT_EQ(fetched.end, kTaskRefused);
         EXPECT_TRUE(fetched.samples.empty());
       }},
      {"callbacks that fetch each other's task", 2,
       [](const Pcm&) {
         Acting a, b;
         std::latch bothSpeak(2);
         Fetched ofA, ofB;
         a.act = [&] {
           bothSpeak.arrive_and_wait();
           ofB = FetchToTheEnd(b.task);
         };
         b.act = [&] {
           bothSpeak.arrive_and_wait();
           ofA = FetchToTheEnd(a.task);
         };
         StartEachOnItsOwnThread({&a, &b});
         EXPECT_EQ(ofA.end, kTaskRefused);
         EXPECT_EQ(ofB.end, kTaskRefused);
       }},
      // Both synthesizers are held, so the waiting task needs the fetcher's to end, which the stop
      // waits for: whichever comes second is refused.
      {"a stop of a callback's task that fetches a waiting task", 2,
       [](const Pcm& alone) {
         Acting fetcher, stopper;
         void* const waiting = NewTask("Yes.");
         std::latch bothSpeak(2);
         Fetched fetched;
         fetcher.act = [&] {
           bothSpeak.arrive_and_wait();
           EXPECT_EQ(StartTask(waiting), 0);
           fetched = FetchToTheEnd(waiting);
         };
         stopper.act = [&] {
           bothSpeak.arrive_and_wait();
           StopTask(fetcher.task);
         };
         StartEachOnItsOwnThread({&fetcher, &stopper});
         if (fetched.end == kTaskRefused) {
           EXPECT_TRUE(fetched.samples.empty());
           fetched = FetchToTheEnd(waiting);
         }
         EXPECT_EQ(fetched.end, 0);
         EXPECT_EQ(fetched.samples, alone);
         DeleteTask(waiting);
       }},
      // A host that waits for the one synthesizer holds none: only the fetcher could give one up.
      {"a callback that fetches a waiting task while a host waits for its synthesizer", 1,
       [](const Pcm& alone) {
         Acting fetcher, later;
         void* const waiting = NewTask("Yes.");
         Fetched fetched;
         std::jthread host;
         later.act = [] {};
         fetcher.act = [&] {
           host = std::jthread([&] { EXPECT_EQ(StartTask(later.task), 0); });
           // Refused whether the host waits already or not yet; this lets it wait first.
           std::this_thread::sleep_for(std::chrono::milliseconds(100));
           EXPECT_EQ(StartTask(waiting), 0);
           fetched = FetchToTheEnd(waiting);
         };
         EXPECT_EQ(StartTask(fetcher.task), 0);
         host.join();
         EXPECT_EQ(fetched.end, kTaskRefused);
         EXPECT_TRUE(fetched.samples.empty());
         EXPECT_EQ(FetchAll(waiting), alone);
         DeleteTask(waiting);
       }},
  };
  for (const auto& [name, threads, run] : circles) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Create(threads), 0);
    const Pcm alone = RunTask("Yes.");
    ASSERT_FALSE(alone.empty());
    ReturnsWithin(kSecondsToReturn, name, [&] { run(alone); });
  }
}

// A change that ends the threads while a task's audio has no room cuts the task short: it gives
// the audio made until then, and then says so.
TEST_F(ManyTasks, CutShortByAChangeSaySo) {
  const std::pair<const char*, std::function<int()>> changes[] = {
      {"ReleaseCommonEngine", ReleaseCommonEngine},
      {"ReleaseEngine", ReleaseEngine},
      {"CreateEngine", [this] { return Create(1); }},
      {"ENGINE_Initialize", [] { return static_cast<int>(ENGINE_Initialize()); }},
      {"ENGINE_Finalize", [] { return static_cast<int>(ENGINE_Finalize()); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Create(1), 0);
    ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
    void* const blocker = StartBlockingTask();
    EXPECT_EQ(change(), 0);
    EXPECT_EQ(IsTaskFinished(blocker), 1);
    const Fetched fetched = FetchToTheEnd(blocker);
    EXPECT_FALSE(fetched.samples.empty());
    EXPECT_EQ(fetched.end, kTaskCutShort);
    DeleteTask(blocker);
  }
}

// The calls that ask the engine, as a task's callback or another thread may make them.
const std::pair<const char*, std::function<void(void* task)>> kQuestions[] = {
    {"GetLanguage",
     [](void*) {
       char out[kTaskTextBytes];
       GetLanguage(out);
     }},
    {"GetSpeakers",
     [](void*) {
       char out[kTaskTextBytes];
       GetSpeakers(out);
     }},
    {"GetG2P", [](void*) { ENGINE_Free(GetG2P("Yes.")); }},
    {"GetNormalize", [](void*) { ENGINE_Free(GetNormalize("Yes.")); }},
    {"GetTaskOptionPair",
     [](void* task) {
       char names[kTaskOptionPairs][kTaskTextBytes], values[kTaskOptionPairs][kTaskTextBytes];
       GetTaskOptionPair(task, std::array{+names[0], +names[1], +names[2]}.data(),
                         std::array{+values[0], +values[1], +values[2]}.data());
     }},
    {"CreateTask", [](void*) { DeleteTask(CreateTask()); }},
    {"SetTaskOption", [](void* task) { SetTaskOption(task, "locale", "en_US"); }},
};

// A task whose callback asks the engine once, as its first audio comes.
struct Asking {
  explicit Asking(const std::function<void(void*)>& question) : question(question) {
    SetTaskAudioCallback(task, OnAudio, this);
  }
  static void OnAudio(const void*, unsigned bytes, int, void* user) {
    auto& self = *static_cast<Asking*>(user);
    if (bytes == 0 || self.asked.exchange(true)) return;
    self.asking.count_down();
    self.question(self.task);
    self.answered = true;
  }

  const std::function<void(void*)>& question;
  void* const task = NewTask(LongText(3));
  std::latch asking{1};
  std::atomic<bool> asked = false, answered = false;
  bool deleted = false;
};

// A listener that a change tells may wait for another thread that asks the engine, also from a
// task's callback: the question is answered, and the change ends as it would without the listener.
TEST_F(ManyTasks, AnswerWhoAsksTheEngineWhileAListenerWaitsForThem) {
  ASSERT_EQ(Create(1), 0);
  for (const auto& [name, question] : kQuestions) {
    for (const bool deleting : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (deleting ? ", deleted" : ", stopped"));
      std::unique_ptr<Asking> asking;
      const ListenerActing listener([&] {
        asking = std::make_unique<Asking>(question);
        std::thread host([task = asking->task] { StartTask(task); });
        asking->asking.wait();
        deleting ? DeleteTask(asking->task) : StopTask(asking->task);
        asking->deleted = deleting;
        host.join();
      });
      ReturnsWithin(kSecondsToReturn, std::string("CreateEngine whose listener waits for ") + name,
                    [&] { EXPECT_EQ(Create(1), 0); });
      ASSERT_TRUE(asking);
      EXPECT_TRUE(asking->answered);
      if (!asking->deleted) DeleteTask(asking->task);
    }
    SCOPED_TRACE(name);
    bool answered = false;
    void* const task = NewTask("Yes.");
    {
      const ListenerActing listener([&] {
        std::thread([&] {
          question(task);
          answered = true;
        }).join();
      });
      ReturnsWithin(kSecondsToReturn, std::string("ReleaseEngine whose listener waits for ") + name,
                    [&] { EXPECT_EQ(ReleaseEngine(), 0); });
    }
    EXPECT_TRUE(answered);
    DeleteTask(task);
    ASSERT_EQ(Create(1), 0);
  }
}

using Analysis = char* (*)(const char*);

// What an analysis answers, as a text; "(null)" where it answers null.
std::string Answer(Analysis analyse, const char* text) {
  char* const answered = analyse(text);
  const std::string answer = answered ? answered : "(null)";
  ENGINE_Free(answered);
  return answer;
}

// The analysis calls of the tasks and of the engine run the engine's own front end, one at a time
// from two threads as from one.
TEST_F(ManyTasks, ShareTheEnginesFrontEndWithTheEngineCalls) {
  constexpr const char* kText = "12 dogs. 13 cats.";
  constexpr int kRounds = 200;
  const std::pair<Analysis, Analysis> twins[] = {{GetNormalize, ENGINE_Normalize_1},
                                                 {GetG2P, ENGINE_G2P_1}};
  const auto answer = [&](Analysis call) { return Answer(call, kText); };
  ASSERT_EQ(Create(1), 0);
  for (const auto& [taskCall, engineCall] : twins) {
    const std::string alone = answer(taskCall);
    ASSERT_EQ(answer(engineCall), alone);
    std::atomic<int> differing = 0;
    const auto ask = [&](Analysis call) {
      for (int i = 0; i < kRounds; ++i) differing += answer(call) != alone;
    };
    std::thread other(ask, taskCall);
    ask(engineCall);
    other.join();
    EXPECT_EQ(differing, 0) << alone;
  }
}

// Counts the sentences that the label queue lets go, on whichever thread analyses.
struct SentenceCounter final : ILabelListener {
  void OnInitialize() override {}
  void OnFinalize() override { ++sentences; }
  void OnAdd(const char*) override {}
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  std::atomic<int> sentences = 0;
};

// Label listeners that a host adds on one thread, with no voice started for the ENGINE_ calls,
// while another thread analyses through the task calls, join the queue that those calls run: the
// answers are as they are alone, and from then on each listener that the queue took is told, also
// once CreateEngine has put another voice in place.
TEST_F(ManyTasks, TakeLabelListenersAddedWhileTheyAnalyse) {
  constexpr const char* kText = "12 dogs. 13 cats.";
  constexpr int kRounds = 10;
  constexpr size_t kQueueTakes = 3;
  // One more than the queue takes.
  static SentenceCounter listeners[kQueueTakes + 1];
  ASSERT_EQ(Create(1), 0);  // its queue has no listeners yet
  const auto answer = [](Analysis analyse) { return Answer(analyse, kText); };
  const std::string alone[] = {answer(GetNormalize), answer(GetG2P)};
  std::atomic<bool> begun = false;
  std::atomic<int> differing = 0;
  std::thread analysing([&] {
    begun = true;
    for (int i = 0; i < kRounds; ++i) {
      differing += answer(GetNormalize) != alone[0];
      differing += answer(GetG2P) != alone[1];
    }
  });
  while (!begun) std::this_thread::yield();
  size_t added = 0;
  for (SentenceCounter& listener : listeners) added += ENGINE_AddListener(&listener);
  analysing.join();
  EXPECT_EQ(differing, 0) << alone[0] << " / " << alone[1];
  EXPECT_EQ(added, kQueueTakes);

  for (const bool replaced : {false, true}) {
    if (replaced) {
      ASSERT_EQ(Create(1), 0);
    }
    int before[std::size(listeners)];
    for (size_t i = 0; i < std::size(listeners); ++i) before[i] = listeners[i].sentences;
    answer(GetNormalize);
    for (size_t i = 0; i < std::size(listeners); ++i) {
      EXPECT_EQ(listeners[i].sentences > before[i], i < kQueueTakes) << i << ", " << replaced;
    }
  }
  EXPECT_FALSE(ENGINE_AddListener(&listeners[kQueueTakes]));  // the queue is still full
}

// From a label listener of an analysis of the engine's own front end: the calls that would take
// that front end away, a start of it, a load into it and another analysis on it, are refused with
// nothing changed, while a read and a setting call work.
void ExpectTheFrontEndKept(const PortVoice& voice) {
  IEngine& engine = *ENGINE_GetEngine();
  const std::string cfg = voice.folder + "/cfg", lng = voice.folder + "/lng";
  const char* const lngPath = lng.c_str();
  const std::vector<_VoiceDataFdInfo> records = voice.OpenRecords(voice.folder);
  const int count = static_cast<int>(records.size());
  const std::pair<const char*, unsigned> refused[] = {
      {"ENGINE_InitializeFrontEnd_1", ENGINE_InitializeFrontEnd_1(records.data(), count)},
      {"ENGINE_InitializeFrontEnd", ENGINE_InitializeFrontEnd(&engine, records.data(), count)},
      {"Initialize(folder)", engine.Initialize(voice.folder.c_str())},
      {"Initialize(cfg, lng)", engine.Initialize(cfg.c_str(), lngPath)},
      {"ENGINE_LoadPartialBinary", ENGINE_LoadPartialBinary(1, &lngPath)},
      {"ENGINE_XML", ENGINE_XML(&engine, "1 dog.")}};
  for (const auto& [call, result] : refused) EXPECT_EQ(result, kResultBusy) << call;
  for (const _VoiceDataFdInfo& record : records) close(record.descriptor);
  for (const Analysis nested : {ENGINE_Normalize_1, ENGINE_G2P_1, GetNormalize}) {
    EXPECT_EQ(Answer(nested, "1 dog."), "");
  }
  EXPECT_STREQ(ENGINE_GetProperty("_variant"), "l01");
  EXPECT_EQ(ENGINE_VoiceControl(100, 100, 100), kResultOk);
}

// A label listener that an analysis of the engine's own front end tells, through a task call or an
// ENGINE_ call, may make ENGINE_ calls that read or set, and is refused what would take that front
// end away, a change too: the analysis is answered whole. A task call's listener may do so while a
// change from another thread is under way, whose own listener reads the voice, and that change
// ends.
TEST_F(ManyTasks, LetTheLabelListenersOfTheirAnalysisCallTheEngine) {
  constexpr const char* kText = "12 dogs. 13 cats.";
  static LabelListenerActing listener;
  const std::tuple<Analysis, int, bool> analyses[] = {{GetNormalize, kTaskRefused, true},
                                                      {GetG2P, kTaskRefused, true},
                                                      {ENGINE_Normalize_1, kResultBusy, false},
                                                      {ENGINE_G2P_1, kResultBusy, false}};
  ASSERT_TRUE(ENGINE_AddListener(&listener));
  for (const auto& [analyse, changeRefused, whileAChangeWaits] : analyses) {
    ASSERT_EQ(Create(1), 0);
    const std::string alone = Answer(analyse, kText);
    std::latch changing(1);
    const ListenerActing toldOfTheEnd([&] {
      changing.count_down();  // its door is closed
      EXPECT_GT(ENGINE_GetSamplingRate(), 0);
    });
    std::thread changer;
    listener.act = [&] {
      EXPECT_EQ(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), changeRefused);
      EXPECT_EQ(ENGINE_Finalize(), kResultBusy);
      if (whileAChangeWaits) {
        changer = std::thread([] { EXPECT_EQ(ENGINE_Finalize(), kResultOk); });
        changing.wait();
      }
      ExpectTheFrontEndKept(voice);
    };
    ReturnsWithin(kSecondsToReturn, "An analysis whose label listener calls the engine",
                  [&] { EXPECT_EQ(Answer(analyse, kText), alone); });
    if (changer.joinable()) changer.join();
    EXPECT_EQ(listener.act, nullptr) << "the listener was told, and acted";
    listener.act = nullptr;
  }
}

// The front-end switch, turned on and off on one thread while tasks are spoken, meets each task
// whole: it gives all its audio, or none where only the front end runs.
TEST_F(ManyTasks, MeetTheFrontEndSwitchWhole) {
  constexpr int kTasks = 20;
  ASSERT_EQ(Create(1), 0);
  const Pcm alone = RunTask("Yes.");
  ASSERT_FALSE(alone.empty());
  std::atomic<bool> speaking = true;
  std::thread switching([&] {
    for (int flag = 1; speaking; flag ^= 1) ENGINE_LoadOnlyFrontEnd(flag);
    ENGINE_LoadOnlyFrontEnd(0);
  });
  int silent = 0;
  for (int i = 0; i < kTasks; ++i) {
    const Pcm heard = RunTask("Yes.");
    silent += heard.empty();
    EXPECT_TRUE(heard.empty() || heard == alone) << i << ": " << heard.size() << " samples";
  }
  speaking = false;
  switching.join();
  EXPECT_EQ(RunTask("Yes."), alone) << silent << " of " << kTasks << " were silent";
}

TEST_F(ManyTasks, MayStopEachOtherFromTheirCallbacks) {
  ASSERT_EQ(Create(2), 0);
  struct Side {
    void* task = NewTask("Good morning.");
    Side* other = nullptr;
    std::latch* bothSpeak = nullptr;
  } a, b;
  std::latch bothSpeak(2);
  const auto run = [&](Side& side, Side& other) {
    side.other = &other;
    side.bothSpeak = &bothSpeak;
    SetTaskAudioCallback(
        side.task,
        [](const void*, unsigned, int, void* user) {
          auto& self = *static_cast<Side*>(user);
          if (!self.bothSpeak) return;
          std::exchange(self.bothSpeak, nullptr)->arrive_and_wait();
          StopTask(self.other->task);
        },
        &side);
    StartTask(side.task);
  };
  std::thread second([&] { run(b, a); });
  run(a, b);
  second.join();
  DeleteTask(a.task);
  DeleteTask(b.task);
}

// One task, handled in one of the ways that a server might.
void HandleAtRandom(std::mt19937& random) {
  void* const task = random() % 8 ? NewTask(LongText(1 + random() % 2)) : NewBlockingTask();
  std::atomic<int> lastCalls = 0;
  const bool callsBack = random() % 4 == 0;
  if (callsBack) {
    SetTaskAudioCallback(
        task,
        [](const void*, unsigned, int last, void* user) {
          *static_cast<std::atomic<int>*>(user) += last;
        },
        &lastCalls);
  }
  const auto pause = std::chrono::microseconds(random() % 20000);
  std::thread stopper([&] {
    std::this_thread::sleep_for(pause);
    StopTask(task);
  });
  const int result = StartTask(task);
  if (random() % 2) FetchAll(task);
  stopper.join();
  if (callsBack && result == kTaskOk) {
    EXPECT_EQ(lastCalls, 1);
  }
  DeleteTask(task);
}

TEST_F(ManyTasks, EndWhateverHappensToThemAndToTheEngine) {
  ASSERT_EQ(Create(3), 0);
  std::atomic<int> handled = 0;
  std::vector<std::jthread> hosts;
  for (unsigned seed = 0; seed < 5; ++seed) {
    hosts.emplace_back([&handled, seed](std::stop_token stop) {
      for (std::mt19937 random(seed); !stop.stop_requested(); ++handled) HandleAtRandom(random);
    });
  }
  for (int round = 0; round < 5; ++round) {
    for (const int goal = handled + 25; handled < goal;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ReleaseEngine(), 0);
    EXPECT_EQ(Create(1 + round % 3), 0);
  }
}

}  // namespace
}  // namespace zuv::test
