/*
 * Drives the engine from text to samples with the tiny voice and the letter front end, either by
 * pulling blocks with Synthesize or by receiving them in a callback during InputText. Pulled audio
 * is the reference that other roads, buffer sizes and file placements must reproduce sample for
 * sample. One long test sends a single engine through stops, failures and calls from inside the
 * callback, and checks in between that it still speaks the same.
 */
#include "parametric/parametric_tts.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "parametric/letter_speaker.h"
#include "support/audio_measures.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;

TEST(Parametric, SpeaksSentencesWithTheirEndsAndOrigins) {
  Speaker speaker;
  const Heard heard = speaker.Listen(kText);
  EXPECT_EQ(heard.result, kResultOk);
  // A sentence has one chunk end more than it has pauses: the three pauses of "sa, fo!" give 3333,
  // the two of "ket!" give 333. A 2 closes each sentence, and the 1 comes once, after the whole
  // text.
  EXPECT_EQ(heard.ends,
            "3333"
            "2"
            "333"
            "2"
            "1");
  EXPECT_THAT(speaker.codes, testing::StartsWith("3"
                                                 "6663"
                                                 "6663"
                                                 "32"));
  EXPECT_EQ(speaker.tts.GetNumberOfGeneratedPcms(), heard.pcm.size());
  for (const char letter : std::string_view("safoke")) {
    ASSERT_EQ(heard.Of(letter).size(), size_t{kTinyVoicePhoneSamples}) << letter;
    // Measures 600 samples from the middle of the phone, away from its neighbours. At 16000
    // samples a second a 160 Hz period is 100 samples long, so six periods fit.
    const Pitch pitch = MeasurePitch(heard.Of(letter).subspan(500, 600), kTinyVoiceRate);
    if (letter == 'a' || letter == 'o' || letter == 'e') {
      EXPECT_NEAR(pitch.hz, kTinyVoiceF0, 1) << letter;
    } else {
      EXPECT_LT(pitch.periodicity, 0.5) << letter;
    }
  }
}

TEST(Parametric, EveryRoadGivesTheSameSamples) {
  Speaker speaker;
  const Heard reference = speaker.Pull(kText);
  // One sample, an odd number of bytes, exactly one phone, and more than the whole text needs.
  for (const int bytes : {2, 161, 2 * kTinyVoicePhoneSamples, 1 << 20}) {
    const Heard heard = speaker.Listen(kText, bytes);
    EXPECT_EQ(heard.pcm, reference.pcm) << bytes;
    EXPECT_EQ(heard.letters, reference.letters) << bytes;
    EXPECT_EQ(heard.ends, reference.ends) << bytes;
  }
  EXPECT_EQ(speaker.Pull(kText, 30000).pcm, reference.pcm);
  EXPECT_EQ(Speaker(PdfForm::Compact1, false).Pull(kText).pcm, reference.pcm);
  // Quantized numbers differ a little from compact ones, so only the loudness is compared with the
  // reference, within 2 percent. Between memory and disk the samples must still be equal.
  const Pcm quantized = Speaker(PdfForm::Quantize1).Pull(kText).pcm;
  EXPECT_EQ(Speaker(PdfForm::Quantize1, false).Pull(kText).pcm, quantized);
  EXPECT_NEAR(Rms(quantized), Rms(reference.pcm), 0.02 * Rms(reference.pcm));
}

TEST(Parametric, FollowsSpeedAndPitchControls) {
  Speaker speaker;
  speaker.config.VoiceControl(140, 100, 60);
  const Heard slow = speaker.Pull("sas");
  // The phone grows from 18 to 28 blocks of 80 samples. The pitch window below ends at sample
  // 1500, which lies inside the phone only because of that.
  EXPECT_EQ(slow.Of('a').size(), 28 * 80u);
  EXPECT_NEAR(MeasurePitch(slow.Of('a').subspan(600, 900), kTinyVoiceRate).hz, kTinyVoiceF0 + 40,
              1);

  speaker.config.speedFactor = 0.2f;  // leaves nothing of the last half pause
  // The ends of chunks, sentences and text must be reported even where a pause has no samples
  // left.
  EXPECT_EQ(speaker.Pull("sas! sas").ends,
            "333"
            "2"
            "333"
            "2"
            "1");
}

TEST(Parametric, IsReusableAfterStopsAndFailures) {
  Speaker speaker;
  CParametricTTS& tts = speaker.tts;
  const Pcm reference = speaker.Pull(kText).pcm;
  int16_t block[80];
  // The pulled text is used up, so there is nothing to speak and the code is 55. After a refused
  // empty text the answer is the end of text instead.
  EXPECT_EQ(tts.Synthesize(block), 55u);

  EXPECT_EQ(tts.InputText(""), 57u);
  EXPECT_EQ(tts.Synthesize(block), kResultEndOfText);
  EXPECT_EQ(tts.InputText(nullptr), 57u);
  EXPECT_EQ(speaker.Pull("q! sa, fo! q! ket!").pcm, reference) << "silent sentences are skipped";
  EXPECT_EQ(speaker.Pull("sa! z! sa").result, kResultInvalidUtf8);
  EXPECT_EQ(speaker.Listen("sa! z! sa").result, kResultInvalidUtf8);

  ASSERT_EQ(tts.InputText(kText), kResultOk);
  EXPECT_EQ(tts.Synthesize(block), kResultOk);
  // Without a callback, a half-pulled text blocks the next one; with a callback, it is dropped.
  EXPECT_EQ(tts.InputText(kText), 54u);
  EXPECT_EQ(speaker.Listen(kText).pcm, reference) << "a callback starts over";

  ASSERT_EQ(tts.InputText(kText), kResultOk);
  EXPECT_EQ(tts.Synthesize(block), kResultOk);
  tts.Stop();
  EXPECT_EQ(tts.Synthesize(block), kResultEndOfText);
  EXPECT_EQ(tts.GetNumberOfGeneratedPcms(), 0u);

  speaker.onAudio = [&] { tts.Stop(); };
  EXPECT_EQ(speaker.Listen(kText).result, kResultStopped);
  // A single digit means that no callback followed the stop.
  EXPECT_EQ(speaker.codes.size(), 1u);
  speaker.onAudio = [&] { EXPECT_EQ(tts.InputText("o"), kResultBusy); };
  EXPECT_EQ(speaker.Listen(kText).pcm, reference) << "the text being spoken is spoken to its end";
  speaker.onAudio = [&] {
    const char* phonetic = nullptr;
    EXPECT_EQ(tts.Synthesize(block), kResultBusy);
    EXPECT_EQ(tts.Phoneticize(&phonetic), kResultBusy);
  };
  EXPECT_EQ(speaker.Listen(kText).pcm, reference) << "nor can it be pulled from meanwhile";
  EXPECT_EQ(speaker.Pull(kText).pcm, reference);
}

TEST(Parametric, SpeaksOnlyWhileLoaded) {
  Speaker speaker;
  int16_t block[80];
  EXPECT_EQ(speaker.tts.Finalize(), kResultOk);
  EXPECT_EQ(speaker.properties.size(), 0u);
  EXPECT_EQ(speaker.tts.InputText(kText), 56u);
  EXPECT_EQ(speaker.tts.Synthesize(block), 56u);

  for (const int refusals : {1, 2}) {
    LetterLabels::refusedStarts = refusals;
    // One refused start is survived, two are not. The second turn initializes an engine that is
    // already loaded, and its failure leaves the engine unloaded.
    EXPECT_EQ(speaker.tts.Initialize(), refusals == 1 ? 0u : 12100u);
    EXPECT_EQ(speaker.Pull(kText).result, refusals == 1 ? 1u : 56u);
  }
  std::filesystem::remove(speaker.stem + ".cfg");
  EXPECT_EQ(speaker.tts.Initialize(), 225u);
  EXPECT_EQ(speaker.tts.SynthesizeLabel(block), 56u);
}

TEST(Parametric, SpeaksLabelsGivenAsText) {
  Speaker speaker;
  // The last label has no numbers in front and follows a tab instead of a newline. The middle one
  // is over 200000 characters long, so label length must not be bounded by a small buffer.
  const std::string text = "0 50 x-pau+x\n50 90 x-aa+" + std::string(200000, 'x') + "\tx-pau+x";
  ASSERT_EQ(speaker.tts.InputText(text.c_str()), kResultOk);
  Heard heard;
  for (int16_t block[80]; heard.result != kResultEndOfText;) {
    heard.result = speaker.tts.SynthesizeLabel(block);
    ASSERT_LE(heard.result, kResultEndOfLabel);
    // SynthesizeLabel reports no sample count: a block that returns kResultOk is full, and an end
    // code brings no samples.
    heard.Add(block, heard.result == kResultOk ? 80 : 0, '_', heard.result);
  }
  EXPECT_EQ(heard.ends, "321");
  EXPECT_EQ(heard.pcm.size(), (10 + 18 + 5) * 80u);
  EXPECT_NEAR(MedianPitch(heard.pcm, kTinyVoiceRate).hz, kTinyVoiceF0, 2);
  EXPECT_EQ(speaker.Pull(kText).result, kResultEndOfText);
}

TEST(Parametric, PhoneticizesSentenceBySentence) {
  Speaker speaker;
  ASSERT_EQ(speaker.tts.InputText(kText), kResultOk);
  std::vector<std::string> sentences;
  const char* phonetic = nullptr;
  while (speaker.tts.Phoneticize(&phonetic) == kResultOk) sentences.push_back(phonetic);
  EXPECT_THAT(sentences, ElementsAre("/sa, fo!/", "/ket!/"));
  // The call that finds no further sentence clears the pointer, and the next one returns 55.
  EXPECT_EQ(phonetic, nullptr);
  EXPECT_EQ(speaker.tts.Phoneticize(&phonetic), 55u);
}

}  // namespace
}  // namespace zuv::test
