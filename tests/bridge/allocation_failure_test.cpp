// A refused allocation, at any point of a text, on each road by which the unit-selection voice
// speaks: the request ends with an error or speaks whole, nothing of it stays behind, and the next
// request speaks whole.
//
// The test's own code must not allocate while allocations are counted: its buffers are reserved
// beforehand, and its listener and callbacks only note what they are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "bridge/port_voice.h"
#include "bridge/receiver.h"
#include "frontend/utterance/label_queue.h"
#include "refused_allocations/queue_watch.h"
#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/label.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr const char* kText = "It costs $4.50 on May 5. Call 555-0100 after 5 p.m.";
// Every one of the first allocations, where a request is set up, is refused, and of the others
// kMostSpread, spread evenly, and every C block.
constexpr size_t kAllRefusedUpTo = 100;
constexpr size_t kMostSpread = 300;

// The engine's synthesizer with the voice, through the ENGINE_ calls.
class EngineRoads : public testing::Test {
 protected:
  EngineRoads() {
    ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1);
    EXPECT_EQ(ENGINE_Initialize(), 0u);
    EXPECT_TRUE(ENGINE_AddListener(&watcher));
  }
  ~EngineRoads() override {
    ENGINE_Finalize();
    ENGINE_SetAudioCallback(nullptr, nullptr);
  }

  // Speaks the text to the callback; the result of ENGINE_InputText.
  unsigned SayByCallback() {
    heard.samples.clear();
    toldEnd = false;
    ENGINE_SetAudioCallback(Receive, this);
    return ENGINE_InputText(kText);
  }

  static void Receive(const char* pcm, int bytes, int, int, const char*, _eTypeResult code,
                      void* user) {
    auto& roads = *static_cast<EngineRoads*>(user);
    roads.heard.Take(pcm, bytes);
    roads.toldEnd = roads.toldEnd || code == kResultEndOfText;
  }

  // Gives the text and pulls until a block is refused; the result that refused it.
  unsigned SayByPulling() {
    heard.samples.clear();
    ENGINE_SetAudioCallback(nullptr, nullptr);
    const unsigned given = ENGINE_InputText(kText);
    return given == kResultOk ? PullOn() : given;
  }

  unsigned PullOn() {
    short block[kBlockSamples];
    for (;;) {
      const unsigned result = ENGINE_Synthesize(block);
      if (result != kResultOk) return result;
      heard.Take(block, sizeof block);
    }
  }

  // The synthesizer's label queue holds nothing, and told its listener so.
  void ExpectQueueEmpty(size_t refused) const {
    EXPECT_TRUE(ENGINE_GetLabel()->items().empty()) << refused;
    EXPECT_EQ(watcher.unreleased(), 0u) << refused;
  }

  static constexpr int kBlockSamples = 80;
  QueueWatch watcher;
  Receiver heard;
  bool toldEnd = false;  // of kResultEndOfText, by the callback
};

TEST_F(EngineRoads, CallbackEndsTheRequestAndSpeaksTheNextWhole) {
  ASSERT_EQ(SayByCallback(), kResultOk);
  const Pcm whole = heard.samples;
  ASSERT_EQ(SayByCallback(), kResultOk);
  ASSERT_EQ(heard.samples, whole);
  const Allocations blocks = BlocksOf([&] { SayByCallback(); });
  for (const size_t refused : RefusedOrdinals(blocks, kAllRefusedUpTo, kMostSpread)) {
    const unsigned result = WithBlockRefused(refused, [&] { return SayByCallback(); });
    if (result == kResultOk) {
      EXPECT_EQ(heard.samples, whole) << refused;
    }
    // A passed-over sentence is told in the result, after the end of the rest; a text cut short
    // has no end.
    EXPECT_FALSE(result == kResultOutOfMemory && toldEnd) << refused;
    ExpectQueueEmpty(refused);
    EXPECT_EQ(SayByCallback(), kResultOk) << refused;
    EXPECT_EQ(heard.samples, whole) << refused;
  }
}

TEST_F(EngineRoads, PullingEndsTheRequestAndSpeaksTheNextWhole) {
  ASSERT_EQ(SayByPulling(), kResultEndOfText);
  const Pcm whole = heard.samples;
  ASSERT_EQ(SayByPulling(), kResultEndOfText);
  ASSERT_EQ(heard.samples, whole);
  const Allocations blocks = BlocksOf([&] { SayByPulling(); });
  for (const size_t refused : RefusedOrdinals(blocks, kAllRefusedUpTo, kMostSpread)) {
    const unsigned result = WithBlockRefused(refused, [&] { return SayByPulling(); });
    if (result == kResultEndOfText) {
      EXPECT_EQ(heard.samples, whole) << refused;
    } else {
      // A host that pulls on is told again.
      EXPECT_NE(result, kResultOk) << refused;
      EXPECT_EQ(PullOn(), result) << refused;
    }
    ExpectQueueEmpty(refused);
    EXPECT_EQ(SayByPulling(), kResultEndOfText) << refused;
    EXPECT_EQ(heard.samples, whole) << refused;
  }
}

// How a task is run: fetched from the queue or spoken to its callback, at the voice's rate or at
// one that its samples are converted to.
struct TaskRoad {
  const char* name;
  bool calledBack;
  bool converted;
  friend void PrintTo(const TaskRoad& road, std::ostream* out) { *out << road.name; }
};

// Converting is slow, so on that road few blocks besides the C blocks are refused.
constexpr size_t kFewSpread = 40;

class TaskRoads : public testing::TestWithParam<TaskRoad> {
 protected:
  TaskRoads() {
    voice.Install(root.path());
    EXPECT_EQ(CreateEngine(nullptr, (root.path() + "/").c_str(), nullptr, kMostTasks), 0);
    for (void*& task : tasks) {
      task = NewTask(kText, GetParam().converted ? "audio/raw;samplerate=22050"
                                                 : "audio/raw;samplerate=16000");
      if (GetParam().calledBack) SetTaskAudioCallback(task, Receive, &heard[&task - tasks]);
    }
  }
  ~TaskRoads() override {
    for (void* task : tasks) DeleteTask(task);
    ReleaseEngine();
  }

  // Runs the first `count` tasks at once; the first failure among them, or 0 once all is spoken.
  int Say(size_t count = 1) {
    int result = 0;
    for (size_t i = 0; i < count; ++i) {
      heard[i].samples.clear();
      if (const int started = StartTask(tasks[i]); started != 0 && result == 0) result = started;
    }
    if (GetParam().calledBack) return result;
    for (size_t i = 0; i < count; ++i) {
      if (const int fetched = FetchAll(i); fetched != 0 && result == 0) result = fetched;
    }
    return result;
  }

  int FetchAll(size_t i) {
    for (;;) {
      const int bytes = FetchAudio(tasks[i], buffer.data());
      if (bytes <= 0) return bytes;
      heard[i].Take(buffer.data(), bytes);
    }
  }

  static void Receive(const void* data, unsigned bytes, int, void* receiver) {
    static_cast<Receiver*>(receiver)->Take(data, bytes);
  }

  // Every one of the first `count` tasks spoke the whole text.
  bool AllWhole(size_t count, const Pcm& whole) const {
    return std::all_of(heard, heard + count, [&](const Receiver& r) { return r.samples == whole; });
  }

  // Refuses, one at a time, blocks of `count` tasks run at once: they fail or speak whole, and
  // then they all speak whole.
  void ExpectFailedOrWhole(size_t count, const Pcm& whole) {
    const Allocations blocks = BlocksOf([&] { Say(count); });
    const size_t everyUpTo = GetParam().converted ? 0 : kAllRefusedUpTo;
    const size_t spread = GetParam().converted ? kFewSpread : kMostSpread;
    for (const size_t n : RefusedOrdinals(blocks, everyUpTo, spread)) {
      const int result = WithBlockRefused(n, [&] { return Say(count); });
      if (result == 0) {
        EXPECT_TRUE(AllWhole(count, whole)) << n;
      }
      EXPECT_EQ(Say(count), 0) << n;
      EXPECT_TRUE(AllWhole(count, whole)) << n;
    }
  }

  static constexpr size_t kMostTasks = 3;
  const TempFolder root;
  const PortVoice voice;
  void* tasks[kMostTasks] = {};
  Pcm buffer = Pcm(kTaskAudioBytes / 2);
  Receiver heard[kMostTasks];
};

TEST_P(TaskRoads, FailWhenSpeechIsCutAndSpeakTheNextWhole) {
  ASSERT_EQ(Say(), 0);
  const Pcm whole = heard[0].samples;
  ASSERT_GT(whole.size(), PortVoice::kRate);
  ASSERT_EQ(Say(), 0);
  ASSERT_EQ(heard[0].samples, whole);
  ExpectFailedOrWhole(1, whole);
}

// Fetched tasks that run at once share the blocks asked for, in no fixed order. (A task with a
// callback runs alone.)
using TasksAtOnce = TaskRoads;

TEST_P(TasksAtOnce, FailOrSpeakWhole) {
  ASSERT_EQ(Say(), 0);
  const Pcm whole = heard[0].samples;
  for (size_t count = 2; count <= kMostTasks; ++count) {
    SCOPED_TRACE(count);
    ASSERT_EQ(Say(count), 0);
    ASSERT_TRUE(AllWhole(count, whole));
    ExpectFailedOrWhole(count, whole);
  }
}

std::string RoadName(const testing::TestParamInfo<TaskRoad>& road) { return road.param.name; }

INSTANTIATE_TEST_SUITE_P(FetchedOrCalledBack, TaskRoads,
                         testing::Values(TaskRoad{"Fetched", false, false},
                                         TaskRoad{"CalledBack", true, false},
                                         TaskRoad{"FetchedConverted", false, true},
                                         TaskRoad{"CalledBackConverted", true, true}),
                         RoadName);

INSTANTIATE_TEST_SUITE_P(Fetched, TasksAtOnce,
                         testing::Values(TaskRoad{"AtTheVoicesRate", false, false},
                                         TaskRoad{"Converted", false, true}),
                         RoadName);

// The XML of the text's sentences, sent by the host to a port of its own.
class PortRoad : public EngineRoads {
 protected:
  PortRoad() {
    struct Collector final : ILabelListener {
      void OnInitialize() override {}
      void OnFinalize() override {}
      void OnAdd(const char* text) override { texts.emplace_back(text ? text : ""); }
      void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                      uint32_t) override {}
      std::vector<std::string> texts;
    } collector;
    ENGINE_AddListener(&collector);
    SayByCallback();
    ENGINE_GetLabel()->Finalize();
    for (const std::string& text : collector.texts) {
      if (text.starts_with("<")) sentences.push_back(text);
    }
    ENGINE_Finalize();
    ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1);
    EXPECT_EQ(ENGINE_Initialize(), 0u);  // the port engine, with the voice loaded
    const PortAudioPlugin plugin{WriteData, nullptr, nullptr};
    portSetCustomAudioPlugin(port, &plugin, this);
    portSetParameter(port, "Voice-Name", voice.name.c_str());
  }
  ~PortRoad() override { closePort(port); }

  // Sends every sentence; whether the port said that all went well.
  bool Send() {
    heard.samples.clear();
    bool sent = true;
    for (const std::string& xml : sentences) {
      sent = portSendXml(port, xml.c_str(), xml.size()) == 0 && sent;
      sent = portGetAudioDuration(port) >= 0 && sent;
    }
    return sent;
  }

  static unsigned WriteData(void* self, void* data, unsigned bytes, void*) {
    static_cast<PortRoad*>(self)->heard.Take(data, bytes);
    return bytes;
  }

  const PortVoice voice;
  std::vector<std::string> sentences;
  void* const port = openTtSPort(kPortAudioCustom, nullptr, PortVoice::kRate, 0);
};

TEST_F(PortRoad, ReportsAFailureAndSpeaksTheNextWhole) {
  ASSERT_EQ(sentences.size(), 2u);
  ASSERT_TRUE(Send());
  const Pcm whole = heard.samples;
  ASSERT_GT(whole.size(), PortVoice::kRate);
  ASSERT_TRUE(Send());
  ASSERT_EQ(heard.samples, whole);
  const Allocations blocks = BlocksOf([&] { Send(); });
  for (const size_t refused : RefusedOrdinals(blocks, kAllRefusedUpTo, kMostSpread)) {
    const bool sent = WithBlockRefused(refused, [&] { return Send(); });
    if (sent) {
      EXPECT_EQ(heard.samples, whole) << refused;
    }
    EXPECT_TRUE(Send()) << refused;
    EXPECT_EQ(heard.samples, whole) << refused;
  }
}

}  // namespace
}  // namespace zuv::test
