// What a host sees when memory runs out while a voice starts (ENGINE_SetVoice, then
// ENGINE_Initialize), fresh or in place of another voice: the start gives a code that names
// memory, nothing of the voice stays loaded to speak, and the next start speaks whole. Each row of
// the table is a voice to start and the one, if any, that speaks before.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/mandarin_voice.h"
#include "engine/speaking.h"
#include "refused_allocations/memory_results.h"
#include "support/folders.h"
#include "zuv/engine.h"

namespace zuv::test {
namespace {

constexpr const char* kEnglish = "Call me at 5 p.m.";
constexpr int kPullSamples = 80;

// The demo voices lie in VoiceRoot(); the Mandarin test voice is written for the test.
enum class Folder { Demo, Mandarin };

struct Voice {
  Folder folder;
  const char* language;
  const char* country;
  const char* code;
  unsigned speaker;
  const char* text;  // to speak
};
constexpr Voice kParametric{Folder::Demo, "en", "US", "f", 0, kEnglish};
constexpr Voice kUnitSelection{Folder::Demo, "en", "US", "l", 1, kEnglish};
constexpr Voice kMandarin{Folder::Mandarin, "zh", "CN", "f", 0, "你好，世界。"};

struct Case {
  const char* name;
  std::optional<Voice> before;  // started first, with nothing refused
  Voice voice;                  // whose start is refused, block by block
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The result of a start, and whether it got as far as ENGINE_Initialize.
struct Started {
  _eTypeResult result = kResultOk;
  bool initialized = false;
};

void OnAudio(const char*, int bytes, int, int, const char*, _eTypeResult, void* user) {
  *static_cast<size_t*>(user) += static_cast<size_t>(bytes) / sizeof(short);
}

// What each way of speaking gives after a start that failed: an error and no samples. Gathered
// without allocating.
void ExpectSilentWithErrors(const char* text) {
  size_t heard = 0;
  ENGINE_SetAudioCallback(OnAudio, &heard);
  EXPECT_GT(ENGINE_InputText(text), kResultEndOfLabel) << "by callback";
  ENGINE_SetAudioCallback(nullptr, nullptr);
  EXPECT_EQ(heard, 0u);

  EXPECT_GT(ENGINE_InputText(text), kResultEndOfLabel) << "before pulling";
  short buffer[kPullSamples];
  EXPECT_GT(ENGINE_Synthesize(buffer), kResultEndOfLabel);
  int count = -1;
  const _T_Origin* origin = nullptr;
  EXPECT_GT(ENGINE_Synthesize_1(&count, &origin, buffer, kPullSamples), kResultEndOfLabel);
  EXPECT_EQ(count, 0);
}

// Allocates nothing of its own, so that only the engine's blocks are counted.
Started Start(const std::string& root, const Voice& voice) {
  Started started{ENGINE_SetVoice(kModePlain, root.c_str(), 0, voice.language, voice.country,
                                  voice.code, voice.speaker)};
  if (started.result != kResultOk) return started;
  started.initialized = true;
  started.result = ENGINE_Initialize();
  return started;
}

class RefusedStart : public testing::TestWithParam<Case> {
 protected:
  RefusedStart() { WriteMandarinVoice(mandarin_); }
  ~RefusedStart() override { ENGINE_Finalize(); }

  Started Start(const Voice& voice) const {
    return test::Start(voice.folder == Folder::Demo ? demo_ : mandarin_.path(), voice);
  }

  // A fresh engine, or one that speaks the voice of the case's `before`.
  void Prepare() const {
    ENGINE_Finalize();
    if (const auto& before = GetParam().before) {
      ASSERT_EQ(Start(*before).result, kResultOk);
    }
  }

  const std::string demo_ = VoiceRoot();
  TempFolder mandarin_;
};

TEST_P(RefusedStart, NamesMemoryLeavesNothingToSpeakAndTheNextStartSpeaksWhole) {
  const Voice& voice = GetParam().voice;
  Prepare();
  ASSERT_EQ(Start(voice).result, kResultOk);
  const Speech pulled = SpeakByPulling(voice.text);
  const Speech called = SpeakByCallback(voice.text);
  ASSERT_EQ(pulled.result, kResultOk);
  ASSERT_FALSE(pulled.samples.empty());
  ASSERT_EQ(called.samples, pulled.samples);

  // What the voice that speaks before the start says, if there is one.
  Prepare();
  const auto& earlier = GetParam().before;
  const auto before = earlier ? SpeakByPulling(earlier->text).samples : std::vector<int16_t>();
  const Allocations blocks = BlocksOf([&] { Start(voice); });
  size_t failures = 0;
  for (const size_t n : BlocksOfAStartToRefuse(blocks)) {
    SCOPED_TRACE(testing::Message() << "refused block " << n << " of " << blocks.count);
    Prepare();
    const Started started = WithBlockRefused(n, [&] { return Start(voice); });
    if (started.result != kResultOk) {
      ++failures;
      EXPECT_PRED1(NamesMemory, started.result)
          << "ENGINE_" << (started.initialized ? "Initialize" : "SetVoice");
      if (started.initialized) {
        ExpectSilentWithErrors(voice.text);
      } else if (earlier) {
        // A selection that failed keeps the earlier one, and its voice speaks on.
        EXPECT_EQ(SpeakByPulling(earlier->text).samples, before);
      }
    }

    ASSERT_EQ(Start(voice).result, kResultOk);
    const Speech next = n % 2 ? SpeakByPulling(voice.text) : SpeakByCallback(voice.text);
    EXPECT_EQ(next.result, kResultOk);
    EXPECT_EQ(next.samples, pulled.samples);
  }
  EXPECT_GT(failures, 0u);
}

INSTANTIATE_TEST_SUITE_P(Voices, RefusedStart,
                         testing::Values(Case{"ParametricFresh", std::nullopt, kParametric},
                                         Case{"ParametricAfterUnitSelection", kUnitSelection,
                                              kParametric},
                                         Case{"MandarinAfterParametric", kParametric, kMandarin}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Ending needs no memory: with its first block refused, the voice is unloaded all the same.
TEST(RefusedFinalize, UnloadsAllTheSame) {
  const std::string root = VoiceRoot();
  for (const Voice& voice : {kParametric, kUnitSelection}) {
    SCOPED_TRACE(voice.code);
    ASSERT_EQ(Start(root, voice).result, kResultOk);
    EXPECT_EQ(WithBlockRefused(1, [] { return ENGINE_Finalize(); }), kResultOk);
    EXPECT_EQ(ENGINE_GetLabel(), nullptr);
    short buffer[kPullSamples];
    EXPECT_EQ(ENGINE_Synthesize(buffer), kResultNoSynthesizer);
  }
}

}  // namespace
}  // namespace zuv::test
