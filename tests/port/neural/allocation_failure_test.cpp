// A refused allocation at any point of a text that a neural voice speaks, through the engine, a
// task and a port: the text fails, naming memory where the call can, or speaks whole; nothing of
// it stays behind, and the next text speaks whole.
//
// The test's own code must not allocate while allocations are counted: its buffers are reserved
// beforehand, and its callbacks only note what they are told.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bridge/port_voice.h"
#include "bridge/receiver.h"
#include "frontend/utterance/label_queue.h"
#include "port/core/port_root.h"
#include "port/neural/neural_port.h"
#include "refused_allocations/memory_results.h"
#include "refused_allocations/queue_watch.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "zuv/engine.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

namespace nn = voicekit::nn;

constexpr const char* kText = "Sit.";

// A unit-selection voice whose database carries a neural model that speaks every sentence.
class NeuralVoice {
 public:
  NeuralVoice() {
    PortVoice layout;
    layout.config.control.samplingRate = kNeuralRate;
    const std::string folder = root.path("en_US_l01/");
    layout.Install(folder + "cfg", folder + "lng", root.path("units"));
    nn::NeuralVoice voice = EvenVoiceOfTwo();
    voice.texts["symbols.txt"] += "\"ih\" 0";
    voicekit::SaveBytes(folder + layout.name + ".kvx",
                        NeuralDatabase(layout.name, nn::WriteModelStream(voice)));
    name = layout.name;
  }

  const TempFolder root;
  std::string name;  // of its database
};

// What a host learns of one text.
struct Hearing {
  _eTypeResult result = kResultOk;
  bool toldEnd = false;  // of kResultEndOfText
};

class EngineRoads : public testing::Test {
 protected:
  EngineRoads() {
    EXPECT_EQ(ENGINE_SetVoice(kModePlain, voice.root.path().c_str(), 0, "en", "US", "l", 1), 0u);
    EXPECT_EQ(ENGINE_Initialize(), 0u);
    EXPECT_TRUE(ENGINE_AddListener(&watcher));
  }
  ~EngineRoads() override {
    ENGINE_Finalize();
    ENGINE_SetAudioCallback(nullptr, nullptr);
  }

  Hearing SayByCallback() {
    heard.samples.clear();
    hearing = {};
    ENGINE_SetAudioCallback(Receive, this);
    hearing.result = ENGINE_InputText(kText);
    ENGINE_SetAudioCallback(nullptr, nullptr);
    return hearing;
  }

  static void Receive(const char* pcm, int bytes, int, int, const char*, _eTypeResult code,
                      void* user) {
    auto& roads = *static_cast<EngineRoads*>(user);
    roads.heard.Take(pcm, bytes);
    roads.hearing.toldEnd = roads.hearing.toldEnd || code == kResultEndOfText;
  }

  // Gives the text and pulls up to its end or the first error.
  Hearing SayByPulling() {
    heard.samples.clear();
    hearing = {.result = ENGINE_InputText(kText)};
    while (hearing.result == kResultOk && !hearing.toldEnd) {
      short block[kPullSamples];
      int count = 0;
      const _T_Origin* origin = nullptr;
      const _eTypeResult result = ENGINE_Synthesize_1(&count, &origin, block, kPullSamples);
      heard.Take(block, static_cast<size_t>(count) * sizeof(short));
      hearing.toldEnd = result == kResultEndOfText;
      if (result > kResultEndOfLabel) hearing.result = result;
    }
    return hearing;
  }

  // Refuses each block of the text in turn.
  template <typename Say>
  void ExpectFailedOrWholeAndTheNextWhole(Say say) {
    ASSERT_EQ(say().result, kResultOk);
    const Pcm whole = heard.samples;
    ASSERT_GT(whole.size(), kNeuralRate / 10);
    const Allocations blocks = BlocksOf(say);
    size_t failures = 0;
    for (size_t n = 1; n <= blocks.count; ++n) {
      SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks.count);
      const Hearing refused = WithBlockRefused(n, say);
      if (refused.result == kResultOk) {
        EXPECT_TRUE(refused.toldEnd);
        EXPECT_EQ(heard.samples, whole);
      } else {
        ++failures;
        // Memory that ran out ends the text, and no end of it is told.
        EXPECT_TRUE(NamesMemory(refused.result)) << refused.result;
        EXPECT_FALSE(refused.toldEnd);
      }
      EXPECT_TRUE(ENGINE_GetLabel()->items().empty());
      EXPECT_EQ(watcher.unreleased(), 0u);

      const Hearing next = say();
      EXPECT_EQ(next.result, kResultOk);
      EXPECT_EQ(heard.samples, whole);
    }
    EXPECT_GT(failures, 0u);
  }

  static constexpr int kPullSamples = 80;
  const NeuralVoice voice;
  QueueWatch watcher;
  Receiver heard;
  Hearing hearing;
};

TEST_F(EngineRoads, ByCallback) {
  ExpectFailedOrWholeAndTheNextWhole([&] { return SayByCallback(); });
}

TEST_F(EngineRoads, ByPulling) {
  ExpectFailedOrWholeAndTheNextWhole([&] { return SayByPulling(); });
}

// A task of the task engine, fetched. Its result is 0 once it has spoken, else the failure that
// StartTask or FetchAudio tells.
class TaskRoad : public testing::Test {
 protected:
  TaskRoad() {
    EXPECT_EQ(CreateEngine(nullptr, voice.root.path("en_US_l01/").c_str(), nullptr, 1), kTaskOk);
    task = NewTask(kText, "audio/raw");
  }
  ~TaskRoad() override {
    DeleteTask(task);
    ReleaseEngine();
  }

  int Say() {
    heard.samples.clear();
    started = StartTask(task);
    if (started != kTaskOk) return started;
    for (;;) {
      const int bytes = FetchAudio(task, buffer.data());
      if (bytes <= 0) return bytes;
      heard.Take(buffer.data(), static_cast<size_t>(bytes));
    }
  }

  const NeuralVoice voice;
  void* task = nullptr;
  int started = kTaskOk;
  Pcm buffer = Pcm(kTaskAudioBytes / sizeof(int16_t));
  Receiver heard;
};

TEST_F(TaskRoad, NamesMemoryOrSpeaksWholeAndTheNextSpeaksWhole) {
  ASSERT_EQ(Say(), 0);
  const Pcm whole = heard.samples;
  ASSERT_GT(whole.size(), kNeuralRate / 10);
  const Allocations blocks = BlocksOf([&] { Say(); });
  size_t failures = 0;
  for (size_t n = 1; n <= blocks.count; ++n) {
    SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks.count);
    const int refused = WithBlockRefused(n, [&] { return Say(); });
    if (refused == 0) {
      EXPECT_EQ(heard.samples, whole);
    } else if (started != kTaskOk) {
      EXPECT_EQ(started, kTaskRefused);  // and it was not queued
    } else {
      ++failures;
      EXPECT_EQ(refused, -static_cast<int>(kResultOutOfMemory));
    }
    EXPECT_EQ(Say(), 0);
    EXPECT_EQ(heard.samples, whole);
  }
  EXPECT_GT(failures, 0u);
}

// A sentence sent by a host to a port of its own.
class PortRoad : public testing::Test {
 protected:
  PortRoad() {
    folder.root.write("data/voices/deep.kvx",
                      NeuralDatabase("deep", nn::WriteModelStream(EvenVoiceOfTwo())));
    terminateService();
    initialize(nullptr, nullptr);
    EXPECT_EQ(loadVoice("deep", nullptr, false), -1);
    port = openTtSPort(kPortAudioCustom, nullptr, kNeuralRate, 0);  // with the modules now known
    const PortAudioPlugin plugin{WriteData, nullptr, nullptr};
    portSetCustomAudioPlugin(port, &plugin, this);
    portSetParameter(port, "Voice-Name", "deep");
  }
  ~PortRoad() override { closePort(port); }

  // The milliseconds that the port has spoken, or minus its error.
  int64_t Send() {
    heard.samples.clear();
    if (portSendXml(port, "<speak><s><phoneme alias='m|a'/></s></speak>", 0) != 0) return -1;
    return portGetAudioDuration(port);
  }

  static unsigned WriteData(void* self, void* data, unsigned bytes, void*) {
    static_cast<PortRoad*>(self)->heard.Take(data, bytes);
    return bytes;
  }

  const PortRoot folder;
  Receiver heard;
  void* port = nullptr;
};

// A model's own failure is told with a message; memory that ran out is not one.
TEST_F(PortRoad, ReportsAFailureAndSpeaksTheNextWhole) {
  ASSERT_GT(Send(), 0);
  const Pcm whole = heard.samples;
  const Allocations blocks = BlocksOf([&] { Send(); });
  size_t failures = 0;
  for (size_t n = 1; n <= blocks.count; ++n) {
    SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks.count);
    const int64_t refused = WithBlockRefused(n, [&] { return Send(); });
    if (refused >= 0) {
      EXPECT_EQ(heard.samples, whole);
    } else {
      ++failures;
      EXPECT_NE(refused, -kPortErrorSpeakingReported);
    }
    EXPECT_GT(Send(), 0);
    EXPECT_EQ(heard.samples, whole);
  }
  EXPECT_GT(failures, 0u);
}

// A voice that memory ran out for is not loaded, and the call says so: it does not load without
// its neural model, to speak with its units.
TEST_F(PortRoad, ALoadThatRanOutOfMemoryLoadsNothing) {
  ASSERT_GT(Send(), 0);
  const Pcm whole = heard.samples;
  unloadVoice("deep");
  const size_t blocks = AllocationsOf([] { loadVoice("deep", nullptr, false); });
  size_t failures = 0;
  for (size_t n = 1; n <= blocks; ++n) {
    SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks);
    unloadVoice("deep");
    const int loaded = WithBlockRefused(n, [] { return loadVoice("deep", nullptr, false); });
    if (loaded == -1) {
      EXPECT_GT(Send(), 0);
      EXPECT_EQ(heard.samples, whole);
      continue;
    }
    ++failures;
    EXPECT_EQ(loaded, -2);
    EXPECT_EQ(unloadVoice("deep"), -1);
    EXPECT_EQ(loadVoice("deep", nullptr, false), -1);
    EXPECT_GT(Send(), 0);
    EXPECT_EQ(heard.samples, whole);
  }
  EXPECT_GT(failures, 0u);
}

}  // namespace
}  // namespace zuv::test
