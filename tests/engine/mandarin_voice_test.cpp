#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/mandarin_voice.h"
#include "engine/speaking.h"
#include "parametric/tiny_voice.h"
#include "support/folders.h"
#include "zuv/engine.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;

// A Mandarin parametric voice: the tiny voice's sounds, a phrase-break model and English data.
class MandarinVoice : public testing::Test {
 protected:
  MandarinVoice() { WriteMandarinVoice(root_); }
  ~MandarinVoice() override { ENGINE_Finalize(); }

  TempFolder root_;
};

TEST_F(MandarinVoice, SpeaksChineseText) {
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "zh", "CN", "f", 0), kResultOk);
  ASSERT_EQ(ENGINE_Initialize(), kResultOk);
  const Speech speech = SpeakByCallback("你好，世界。价格是12.5元，电话是[Ph_#]110[/Ph_#]。");
  EXPECT_EQ(speech.result, kResultOk);
  EXPECT_THAT(speech.ends,
              ElementsAre(kResultEndOfSentence, kResultEndOfSentence, kResultEndOfText));
  // Each phone of the tiny voice lasts 90 ms: nǐ hǎo shì jiè alone has eight.
  EXPECT_GT(speech.samples.size(), 8u * kTinyVoicePhoneSamples);
}

// A text without punctuation or blanks is cut into sentences of 256 characters, the front end's
// longest word, which the module analyses one by one: every character is still spoken.
TEST_F(MandarinVoice, SpeaksALongTextWithoutPunctuationSentenceBySentence) {
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "zh", "CN", "f", 0), kResultOk);
  ASSERT_EQ(ENGINE_Initialize(), kResultOk);
  constexpr std::string_view kPhrase = "我们今天在公园里看见很多人学习中文和历史";  // 20 characters
  constexpr size_t kPhrases = 60;
  std::string text;
  for (size_t i = 0; i < kPhrases; ++i) text += kPhrase;
  const Speech speech = SpeakByCallback(text);
  EXPECT_EQ(speech.result, kResultOk);
  EXPECT_EQ(std::ranges::count(speech.ends, kResultEndOfSentence), 5);  // 4 x 256 and 176
  EXPECT_GT(speech.samples.size(), kPhrases * 20 * kTinyVoicePhoneSamples);
}

TEST_F(MandarinVoice, NeedsItsPhraseBreakModel) {
  std::filesystem::remove(root_.path("zuv_zh_CN.pb"));
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "zh", "CN", "f", 0), kResultOk);
  EXPECT_EQ(ENGINE_Initialize(), kResultAnalysisNotSetUp);
}

}  // namespace
}  // namespace zuv::test
