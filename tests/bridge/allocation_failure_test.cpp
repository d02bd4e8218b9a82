// A refused allocation, at any point of a text, on each road by which the unit-selection voice
// speaks: the request speaks whole or ends with a code that names memory, never with a sentence
// passed over; nothing of it stays behind, and the next request speaks whole.
//
// The test's own code must not allocate while allocations are counted: its buffers are reserved
// beforehand, and its listener and callbacks only note what they are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "bridge/port_voice.h"
#include "bridge/receiver.h"
#include "frontend/utterance/label_queue.h"
#include "refused_allocations/memory_results.h"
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
// Where a test does not refuse every block: every one of the first allocations, where a request is
// set up, and of the others kMostSpread, spread evenly, and every C block.
constexpr size_t kAllRefusedUpTo = 100;
constexpr size_t kMostSpread = 300;

// Every block of the text in an optimised build. A sanitizer makes speech many times slower, so
// there only some of them.
std::vector<size_t> BlocksOfTheTextToRefuse(const Allocations& blocks) {
  return BlocksToRefuse(blocks, kAllRefusedUpTo, kMostSpread);
}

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

  // What the callback was told of the text.
  struct Told {
    bool end = false;  // kResultEndOfText
    size_t sentencesEnded = 0;
    std::array<size_t, 4> sentenceEnds{};  // the samples heard by the end of each
    unsigned last = 0;                     // the last code
    int lastBytes = 0;                     // with the last code
  };

  // Speaks the text to the callback; the result of ENGINE_InputText.
  unsigned SayByCallback(const char* text = kText) {
    heard.samples.clear();
    told = {};
    ENGINE_SetAudioCallback(Receive, this);
    return ENGINE_InputText(text);
  }

  static void Receive(const char* pcm, int bytes, int, int, const char*, _eTypeResult code,
                      void* user) {
    auto& roads = *static_cast<EngineRoads*>(user);
    roads.heard.Take(pcm, bytes);
    Told& told = roads.told;
    told.end = told.end || code == kResultEndOfText;
    if (code == kResultEndOfSentence && told.sentencesEnded < told.sentenceEnds.size()) {
      told.sentenceEnds[told.sentencesEnded++] = roads.heard.samples.size();
    }
    told.last = code;
    told.lastBytes = bytes;
  }

  // The sentences told as ended were heard whole, and are those of the whole text.
  void ExpectSentencesEndedWhole(const Told& whole, size_t refused) const {
    ASSERT_LE(told.sentencesEnded, whole.sentencesEnded) << refused;
    for (size_t i = 0; i < told.sentencesEnded; ++i) {
      EXPECT_EQ(told.sentenceEnds[i], whole.sentenceEnds[i]) << refused << ", sentence " << i;
    }
  }

  // Refuses each block of the text spoken by `say`, one at a time: the text speaks whole, and `say`
  // gives `spoken` and `checkWhole` holds, or it gives a result that names memory and
  // `checkFailure` holds; either way the label queue is empty and the next text speaks whole.
  template <typename Say, typename CheckWhole, typename CheckFailure>
  void RefuseEachBlock(Say say, unsigned spoken, CheckWhole checkWhole, CheckFailure checkFailure) {
    ASSERT_EQ(say(), spoken);
    const Pcm whole = heard.samples;
    ASSERT_EQ(say(), spoken);
    ASSERT_EQ(heard.samples, whole);
    const Allocations blocks = BlocksOf(say);
    size_t failures = 0;
    for (const size_t refused : BlocksOfTheTextToRefuse(blocks)) {
      const unsigned result = WithBlockRefused(refused, say);
      if (result == spoken) {
        checkWhole(refused);
        EXPECT_EQ(heard.samples, whole) << refused;
      } else {
        ++failures;
        EXPECT_TRUE(NamesMemory(result)) << refused << ": " << result;
        checkFailure(result, refused);
      }
      ExpectQueueEmpty(refused);
      EXPECT_EQ(say(), spoken) << refused;
      EXPECT_EQ(heard.samples, whole) << refused;
    }
    EXPECT_GT(failures, 0u);
  }

  // By callback: a text cut short is told the failure in place of its end, with no audio, and no
  // sentence that was cut short is told as ended.
  void RefuseEachBlockByCallback() {
    ASSERT_EQ(SayByCallback(), kResultOk);
    const Told wholeTold = told;
    RefuseEachBlock([this] { return SayByCallback(); }, kResultOk,
                    [this](size_t refused) { EXPECT_TRUE(told.end) << refused; },
                    [&](unsigned result, size_t refused) {
                      EXPECT_FALSE(told.end) << refused;
                      EXPECT_EQ(told.last, result) << refused;
                      EXPECT_EQ(told.lastBytes, 0) << refused;
                      ExpectSentencesEndedWhole(wholeTold, refused);
                    });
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

  // The XML that the front end makes of each sentence of `text`. The engine is left with no voice.
  std::vector<std::string> SentenceXml(const char* text) {
    struct Collector final : ILabelListener {
      void OnInitialize() override {}
      void OnFinalize() override {}
      void OnAdd(const char* text) override { texts.emplace_back(text ? text : ""); }
      void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                      uint32_t) override {}
      std::vector<std::string> texts;
    } collector;
    ENGINE_AddListener(&collector);
    SayByCallback(text);
    ENGINE_GetLabel()->Finalize();
    ENGINE_Finalize();
    std::vector<std::string> sentences;
    for (const std::string& item : collector.texts) {
      if (item.starts_with("<")) sentences.push_back(item);
    }
    return sentences;
  }

  static constexpr int kBlockSamples = 80;
  QueueWatch watcher;
  Receiver heard;
  Told told;
};

TEST_F(EngineRoads, CallbackNamesMemoryWithoutAnEndAndSpeaksTheNextWhole) {
  RefuseEachBlockByCallback();
}

TEST_F(EngineRoads, PullingNamesMemoryWithoutAnEndAndSpeaksTheNextWhole) {
  RefuseEachBlock([this] { return SayByPulling(); }, kResultEndOfText, [](size_t) {},
                  [this](unsigned result, size_t refused) {
                    // A host that pulls on is told again, and never of an end.
                    EXPECT_EQ(PullOn(), result) << refused;
                  });
}

// A voice whose own XML goes to the port before each text, and here speaks a sentence: memory that
// runs out there ends the text too. (A failure of the XML for another reason is passed over.)
class VoiceWithOwnXml : public EngineRoads {
 protected:
  VoiceWithOwnXml() {
    SayByCallback();
    withoutOwnXml = heard.samples.size();
    PortVoice voice;
    voice.config.properties["_DB_exclude"] = SentenceXml("Oh, yes.").at(0);
    voice.Install(root.path("UC_en_US_l01"));
    ENGINE_SetVoice(0, root.path().c_str(), 0, "en", "US", "l", 1);
    EXPECT_EQ(ENGINE_Initialize(), 0u);
    EXPECT_TRUE(ENGINE_AddListener(&watcher));
  }
  ~VoiceWithOwnXml() override { ENGINE_Finalize(); }

  const TempFolder root;
  size_t withoutOwnXml = 0;  // samples of the text
};

TEST_F(VoiceWithOwnXml, EndsTheTextWhenMemoryRunsOutForIt) {
  ASSERT_EQ(SayByCallback(), kResultOk);
  ASSERT_GT(heard.samples.size(), withoutOwnXml + PortVoice::kRate / 2);
  RefuseEachBlockByCallback();
}

// How a task is run: fetched from the queue or spoken to its callback, at the voice's rate or at
// one that its samples are converted to.
struct TaskRoad {
  const char* name;
  bool calledBack;
  bool converted;
  friend void PrintTo(const TaskRoad& road, std::ostream* out) { *out << road.name; }
};

// Converting is slow, so on that road few blocks besides the C blocks, where the converter's own
// memory lies, are refused.
constexpr size_t kFewSpread = 40;

// How one run of a task ended.
struct Outcome {
  int started = 0;  // by StartTask
  int fetched = 0;  // by the last FetchAudio of a task that was queued
};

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

  // Runs the first `count` tasks at once, and notes how each ended.
  void Say(size_t count = 1) {
    for (size_t i = 0; i < count; ++i) {
      heard[i].samples.clear();
      outcomes[i] = {StartTask(tasks[i]), 0};
    }
    if (GetParam().calledBack) return;
    for (size_t i = 0; i < count; ++i) {
      if (outcomes[i].started == kTaskOk) outcomes[i].fetched = FetchAll(i);
    }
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
  void ExpectAllWhole(size_t count, const Pcm& whole, size_t refused = 0) const {
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(outcomes[i].started, kTaskOk) << refused;
      EXPECT_EQ(outcomes[i].fetched, kTaskOk) << refused;
      EXPECT_EQ(heard[i].samples, whole) << refused;
    }
  }

  // A task spoke whole, or memory ran out: a task with a callback then gives kResultOutOfMemory,
  // and a queued one kTaskRefused if it could not be queued, or minus kResultOutOfMemory by
  // FetchAudio once it had begun. Returns whether the task was cut short while it spoke.
  bool ExpectWholeOrOutOfMemory(size_t i, const Pcm& whole, size_t refused) const {
    const auto [started, fetched] = outcomes[i];
    if (started == kTaskOk && fetched == kTaskOk) {
      EXPECT_EQ(heard[i].samples, whole) << refused;
      return false;
    }
    if (GetParam().calledBack) {
      EXPECT_EQ(started, static_cast<int>(kResultOutOfMemory)) << refused;
      return true;
    }
    if (started != kTaskOk) {
      EXPECT_EQ(started, kTaskRefused) << refused;
      return false;
    }
    EXPECT_EQ(fetched, -static_cast<int>(kResultOutOfMemory)) << refused;
    return true;
  }

  // Refuses, one at a time, blocks of `count` tasks run at once: they speak whole or name memory,
  // and then they all speak whole. Returns how many tasks were cut short while they spoke.
  size_t RefuseBlocks(size_t count, const Pcm& whole, bool everyBlock) {
    const Allocations blocks = BlocksOf([&] { Say(count); });
    const std::vector<size_t> refused =
        GetParam().converted ? RefusedOrdinals(blocks, 0, kFewSpread)
        : everyBlock         ? BlocksOfTheTextToRefuse(blocks)
                             : RefusedOrdinals(blocks, kAllRefusedUpTo, kMostSpread);
    size_t cutShort = 0;
    for (const size_t n : refused) {
      WithBlockRefused(n, [&] { Say(count); });
      for (size_t i = 0; i < count; ++i) cutShort += ExpectWholeOrOutOfMemory(i, whole, n);
      Say(count);
      ExpectAllWhole(count, whole, n);
    }
    return cutShort;
  }

  static constexpr size_t kMostTasks = 3;
  const TempFolder root;
  const PortVoice voice;
  void* tasks[kMostTasks] = {};
  Pcm buffer = Pcm(kTaskAudioBytes / 2);
  Receiver heard[kMostTasks];
  Outcome outcomes[kMostTasks];
};

TEST_P(TaskRoads, NameMemoryWhenSpeechIsCutAndSpeakTheNextWhole) {
  Say();
  const Pcm whole = heard[0].samples;
  ASSERT_GT(whole.size(), PortVoice::kRate);
  Say();
  ExpectAllWhole(1, whole);
  EXPECT_GT(RefuseBlocks(1, whole, true), 0u);
}

// Fetched tasks that run at once share the blocks asked for, in no fixed order. (A task with a
// callback runs alone.)
using TasksAtOnce = TaskRoads;

TEST_P(TasksAtOnce, SpeakWholeOrNameMemory) {
  Say();
  const Pcm whole = heard[0].samples;
  for (size_t count = 2; count <= kMostTasks; ++count) {
    SCOPED_TRACE(count);
    Say(count);
    ExpectAllWhole(count, whole);
    EXPECT_GT(RefuseBlocks(count, whole, false), 0u);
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
    sentences = SentenceXml(kText);
    ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1);
    EXPECT_EQ(ENGINE_Initialize(), 0u);  // the port engine, with the engine's voice
    EXPECT_EQ(loadVoice(database.c_str(), nullptr, false), -1);  // which the host shares
    const PortAudioPlugin plugin{WriteData, nullptr, nullptr};
    portSetCustomAudioPlugin(port, &plugin, this);
    portSetParameter(port, "Voice-Name", database.c_str());
  }
  ~PortRoad() override {
    closePort(port);
    unloadVoice(database.c_str());
  }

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
  const std::string database = voice.folder + "/" + voice.name + ".kvx";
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
