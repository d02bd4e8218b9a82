// The demo voices, from text to what a recogniser hears.
#include <gmock/gmock.h>

#include "engine/speaking.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "support/recogniser.h"
#include "utilities/ascii.h"
#include "voice/config.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

// Speaks sentences from a text file through the engine, gives the samples to a recogniser and
// checks the word error rate and the median pitch. Each test selects a voice first and initialises
// the engine after it, since the shared check speaks with whatever voice the engine then holds.
// The fixture finalises the engine after each test, also when an assertion ended it early.
constexpr size_t kSentences = 12;

// Noise without any pitch is understood as well as a voice, so both are checked.
void ExpectUnderstood(double lowestHz, double highestHz) {
  const std::string text = voicekit::LoadText(SourcePath("tests/speech/sentences.txt"));
  const auto lines = SplitWords(text, "\n");
  const std::vector<std::string> sentences(lines.begin(), lines.begin() + kSentences);
  std::vector<Recording> recordings;
  for (const std::string& sentence : sentences) {
    const Speech speech = SpeakByCallback(sentence);
    // A failure returns from this helper only, not from the test, so the tests call it last.
    ASSERT_EQ(speech.result, kResultOk) << sentence;
    recordings.push_back({speech.samples, static_cast<unsigned>(ENGINE_GetSamplingRate())});
  }
  const auto heard = Recognise(recordings);
  // At most one error for every four words spoken: 20 in 80 pass, 21 do not.
  EXPECT_LE(WordErrorRate(sentences, heard), 0.25) << Join(heard, "\n");

  const Pitch pitch = MedianPitch(recordings[0].samples, ENGINE_GetSamplingRate());
  EXPECT_GT(pitch.periodicity, 0.75);
  EXPECT_THAT(pitch.hz, testing::AllOf(testing::Gt(lowestHz), testing::Lt(highestHz)));
}

class Listening : public testing::Test {
 protected:
  ~Listening() override { ENGINE_Finalize(); }

  static _eTypeResult Select(const char* voice, unsigned speaker) {
    return ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", voice, speaker);
  }
};

TEST_F(Listening, ToTheParametricVoice) {
  ASSERT_EQ(Select("f", 0), kResultOk);
  ASSERT_EQ(ENGINE_Initialize(), kResultOk);
  ExpectUnderstood(140, 220);
}

TEST_F(Listening, ToTheParametricVoiceInFixedPoint) {
  ASSERT_EQ(Select("f", 0), kResultOk);
  // Held by reference, so that setPath below changes the engine's own list of files before
  // ENGINE_Initialize.
  _TypeModelFiles& files = static_cast<CConfig*>(ENGINE_GetConfig())->GetModelFiles();
  CProperty properties;
  CConfig changed(&properties);
  ASSERT_EQ(changed.Load(files.path(kVoiceFileConfig)), kResultOk);
  // Only this field returns to its default; the others stay as loaded.
  changed.GetCtrlParam().vocoderKind = _TypeCtrlParam().vocoderKind;
  const TempFolder folder;
  ASSERT_TRUE(changed.SaveCtrlParam(folder.path("cfg")));
  files.setPath(kVoiceFileConfig, folder.path("cfg"));

  ASSERT_EQ(ENGINE_Initialize(), kResultOk);
  ExpectUnderstood(140, 220);
}

}  // namespace
}  // namespace zuv::test
