#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <random>
#include <thread>

#include "bridge/port_voice.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

// At the highest sample rate, its pause alone overfills a task's tunnel.
void* NewBlockingTask() {
  return NewTask("<speak>So <break time=\"9s\"/> long.</speak>", "audio/raw;samplerate=768000");
}

class ManyTasks : public testing::Test {
 protected:
  ~ManyTasks() override { ReleaseEngine(); }
  int Create(int threads) { return CreateEngine(nullptr, voice.folder.c_str(), nullptr, threads); }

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
  void* const blocker = NewBlockingTask();
  ASSERT_EQ(StartTask(blocker), 0);
  Pcm buffer(kTaskAudioBytes / 2);
  ASSERT_GT(FetchAudio_1(blocker, buffer.data(), nullptr), 0);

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
