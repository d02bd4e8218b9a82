// What a host sees when memory runs out while a parametric voice speaks, on either road: the text
// ends with kResultOutOfMemory, nothing of it stays queued, no pull tells of an end that was not
// reached, and the next text speaks whole without ENGINE_Stop.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/mandarin_voice.h"
#include "frontend/utterance/label_queue.h"
#include "refused_allocations/queue_watch.h"
#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "zuv/engine.h"

namespace zuv::test {
namespace {

// How many of a text's blocks each case refuses, one at a time, spread evenly over them: every
// block of the Mandarin sentence, and a fifth of the English text's, which keeps the test quick.
constexpr size_t kMostRefusals = 200;
constexpr int kPullSamples = 80;

enum class Road { Callback, Pull };

// What a host learns of one text. Gathered without allocating, so that nothing but the library
// asks for the blocks that are counted.
struct Hearing {
  _eTypeResult result = kResultOk;
  size_t samples = 0;
  bool toldEnd = false;  // of kResultEndOfText
};

void OnAudio(const char*, int bytes, int, int, const char*, _eTypeResult code, void* user) {
  Hearing& hearing = *static_cast<Hearing*>(user);
  hearing.samples += static_cast<size_t>(bytes) / sizeof(short);
  hearing.toldEnd = hearing.toldEnd || code == kResultEndOfText;
}

Hearing HearByCallback(const char* text) {
  Hearing hearing;
  ENGINE_SetAudioCallback(OnAudio, &hearing);
  hearing.result = ENGINE_InputText(text);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  return hearing;
}

// The next buffer of a pulling host: its result and its samples.
_eTypeResult Pull(size_t& samples) {
  short buffer[kPullSamples];
  int count = 0;
  const _T_Origin* origin = nullptr;
  const _eTypeResult result = ENGINE_Synthesize_1(&count, &origin, buffer, kPullSamples);
  samples += static_cast<size_t>(count);
  return result;
}

// Pulls on up to the end of the text or the first error, whose code is then the result.
void PullOn(Hearing& hearing) {
  while (hearing.result == kResultOk && !hearing.toldEnd) {
    const _eTypeResult result = Pull(hearing.samples);
    hearing.toldEnd = result == kResultEndOfText;
    if (result > kResultEndOfLabel) hearing.result = result;
  }
}

Hearing HearByPulling(const char* text) {
  Hearing hearing{.result = ENGINE_InputText(text)};
  PullOn(hearing);
  return hearing;
}

enum class Voice { English, Mandarin };

struct Case {
  const char* name;
  Voice voice;
  Road road;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RefusedAllocation : public testing::TestWithParam<Case> {
 protected:
  ~RefusedAllocation() override { ENGINE_Finalize(); }

  void SetUp() override {
    if (GetParam().voice == Voice::English) {
      ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "f", 0), kResultOk);
    } else {
      WriteMandarinVoice(root_);
      ASSERT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "zh", "CN", "f", 0),
                kResultOk);
    }
    ASSERT_EQ(ENGINE_Initialize(), kResultOk);
    ASSERT_TRUE(ENGINE_AddListener(&watch_));
  }

  const char* text() const {
    return GetParam().voice == Voice::English
               ? "It costs $4.50 on May 5. Call 555-0100 after 5 p.m."
               : "你好，世界。";
  }

  Hearing Hear() const {
    return GetParam().road == Road::Callback ? HearByCallback(text()) : HearByPulling(text());
  }

  // Nothing of the last text is left in the queue, and its listener was told so.
  void ExpectQueueReleased() const {
    const CLabel& queue = *ENGINE_GetLabel();
    EXPECT_THAT(queue.items(), testing::IsEmpty());
    EXPECT_EQ(queue.GetPhoneticString(), nullptr);
    EXPECT_EQ(watch_.unreleased(), 0u);
  }

  TempFolder root_;
  QueueWatch watch_;
};

TEST_P(RefusedAllocation, EndsTheTextAndTheNextSpeaksWhole) {
  const Hearing whole = Hear();
  ASSERT_EQ(whole.result, kResultOk);
  ASSERT_TRUE(whole.toldEnd);
  const Allocations blocks = BlocksOf([&] { Hear(); });

  size_t failures = 0;
  for (const size_t n : RefusedOrdinals(blocks, 0, kMostRefusals)) {
    SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks.count);
    const Hearing hearing = WithBlockRefused(n, [&] { return Hear(); });
    if (hearing.result == kResultOk) {
      EXPECT_TRUE(hearing.toldEnd);
      EXPECT_EQ(hearing.samples, whole.samples);
    } else {
      ++failures;
      EXPECT_EQ(hearing.result, kResultOutOfMemory);
      EXPECT_FALSE(hearing.toldEnd);
      if (GetParam().road == Road::Pull) {
        // A host that pulls on is told that nothing is being spoken, as after any other error.
        Hearing after;
        PullOn(after);
        EXPECT_EQ(after.result, kResultBadState);
        EXPECT_EQ(after.samples, 0u);
      }
    }
    ExpectQueueReleased();

    const Hearing next = Hear();
    EXPECT_EQ(next.result, kResultOk);
    EXPECT_TRUE(next.toldEnd);
    EXPECT_EQ(next.samples, whole.samples);
    ExpectQueueReleased();
  }
  EXPECT_GT(failures, 0u);
}

INSTANTIATE_TEST_SUITE_P(ParametricVoices, RefusedAllocation,
                         testing::Values(Case{"EnglishByCallback", Voice::English, Road::Callback},
                                         Case{"EnglishByPulling", Voice::English, Road::Pull},
                                         Case{"MandarinByCallback", Voice::Mandarin,
                                              Road::Callback},
                                         Case{"MandarinByPulling", Voice::Mandarin, Road::Pull}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace zuv::test
