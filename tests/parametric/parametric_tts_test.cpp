#include "parametric/parametric_tts.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "parametric/loaded_model.h"
#include "refused_allocations/refused_allocations.h"
#include "support/audio_measures.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using Pcm = std::vector<int16_t>;

// Every letter is a phone, every comma a pause. "q" has no labels and "z" cannot be analysed.
class LetterLabels final : public ILabelSource {
 public:
  static inline int refusedStarts = 0;

  explicit LetterLabels(ILanguage& frontEnd) : frontEnd_(frontEnd) {}

  _eTypeResult Initialize(_TypeModelFiles&, const CProperty*) override {
    if (refusedStarts == 0) return kResultOk;
    --refusedStarts;
    return kResultLanguageNotSupported;
  }

  _eTypeResult Process() override {
    const _T_Origin sentence = frontEnd_.GetSentenceOrigin();
    const std::string_view text(sentence.text, sentence.length);
    if (text.starts_with('q')) return kResultOk;
    if (text.starts_with('z')) return kResultInvalidUtf8;
    CLabel& labels = frontEnd_.GetLabel();
    labels.Initialize();
    labels.SetPhoneticString("/" + std::string(text) + "/");
    labels.Add(LabelOf("pau"), LabelPhone{.id = 1});
    for (uint32_t i = 0; i < text.size(); ++i) {
      if (text[i] == ',') labels.Add(LabelOf("pau"), LabelPhone{.id = 1});
      if (text[i] < 'a') continue;
      const _T_Origin origin{sentence.begin + i, &text[i], 1};
      const bool vowel = std::string_view("aeo").find(text[i]) != std::string_view::npos;
      labels.Add(LabelOf(vowel ? "aa" : "s"), LabelPhone{.id = 100, .origin = origin});
    }
    return labels.Add(LabelOf("pau"), LabelPhone{.id = 1});
  }

 private:
  ILanguage& frontEnd_;
};

std::unique_ptr<ILabelSource> CreateLetterLabels(_eTypeLanguage, ILanguage& frontEnd) {
  return std::make_unique<LetterLabels>(frontEnd);
}

struct Heard {
  Pcm pcm;
  std::string letters;  // for each sample, the letter it was traced to, or '_'
  std::string ends;     // the codes of chunk, sentence and text ends
  _eTypeResult result = kResultOk;

  void Add(const int16_t* samples, int count, char letter, _eTypeResult code) {
    pcm.insert(pcm.end(), samples, samples + count);
    letters.append(count, letter);
    if (code >= kResultEndOfText && code <= kResultEndOfLabel) ends += std::to_string(code);
  }

  Samples Of(char letter) const {
    const size_t first = letters.find(letter);
    return Samples(pcm).subspan(first, letters.rfind(letter) + 1 - first);
  }
};

struct Speaker : ModelOnDisk {
  explicit Speaker(PdfForm form = PdfForm::Compact1, bool inMemory = true)
      : ModelOnDisk(voicekit::WriteModel(TinyModel(), form), TinyConfig(), inMemory) {
    EXPECT_EQ(tts.Initialize(), kResultOk);
  }

  Heard Pull(const char* text, int size = 80) {
    Heard heard;
    heard.result = tts.InputText(text);
    for (Pcm block(size); heard.result != kResultEndOfText && heard.result <= kResultEndOfLabel;) {
      int count = 0;
      const _T_Origin* origin = nullptr;
      heard.result = tts.Synthesize(&count, &origin, block.data(), size);
      heard.Add(block.data(), count, origin ? *origin->text : '_', heard.result);
    }
    return heard;
  }

  Heard Listen(const char* text, int bufferBytes = 8160) {
    heard = {};
    codes.clear();
    tts.SetMaxBufferSize(bufferBytes);
    tts.SetAudioCallback(
        [](const char* pcm, int bytes, int, int length, const char* at, _eTypeResult code,
           void* user) {
          auto& self = *static_cast<Speaker*>(user);
          self.heard.Add(reinterpret_cast<const int16_t*>(pcm), bytes / 2, length == 1 ? *at : '_',
                         code);
          self.codes += std::to_string(code);
          if (auto action = std::exchange(self.onAudio, nullptr)) action();
        },
        this);
    heard.result = tts.InputText(text);
    tts.SetAudioCallback(nullptr, nullptr);
    return heard;
  }

  CParametricTTS tts{config, properties, CreateLetterLabels};
  Heard heard;
  std::string codes;
  std::function<void()> onAudio;  // runs once
};

constexpr char kText[] = "sa, fo! ket!";

TEST(Parametric, SpeaksSentencesWithTheirEndsAndOrigins) {
  Speaker speaker;
  const Heard heard = speaker.Listen(kText);
  EXPECT_EQ(heard.result, kResultOk);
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
  for (const int bytes : {2, 161, 2 * kTinyVoicePhoneSamples, 1 << 20}) {
    const Heard heard = speaker.Listen(kText, bytes);
    EXPECT_EQ(heard.pcm, reference.pcm) << bytes;
    EXPECT_EQ(heard.letters, reference.letters) << bytes;
    EXPECT_EQ(heard.ends, reference.ends) << bytes;
  }
  EXPECT_EQ(speaker.Pull(kText, 30000).pcm, reference.pcm);
  EXPECT_EQ(Speaker(PdfForm::Compact1, false).Pull(kText).pcm, reference.pcm);
  const Pcm quantized = Speaker(PdfForm::Quantize1).Pull(kText).pcm;
  EXPECT_EQ(Speaker(PdfForm::Quantize1, false).Pull(kText).pcm, quantized);
  EXPECT_NEAR(Rms(quantized), Rms(reference.pcm), 0.02 * Rms(reference.pcm));
}

TEST(Parametric, FollowsSpeedAndPitchControls) {
  Speaker speaker;
  speaker.config.VoiceControl(140, 100, 60);
  const Heard slow = speaker.Pull("sas");
  EXPECT_EQ(slow.Of('a').size(), 28 * 80u);
  EXPECT_NEAR(MeasurePitch(slow.Of('a').subspan(600, 900), kTinyVoiceRate).hz, kTinyVoiceF0 + 40,
              1);

  speaker.config.speedFactor = 0.2f;  // leaves nothing of the last half pause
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
  EXPECT_EQ(tts.Synthesize(block), 55u);

  EXPECT_EQ(tts.InputText(""), 57u);
  EXPECT_EQ(tts.Synthesize(block), kResultEndOfText);
  EXPECT_EQ(tts.InputText(nullptr), 57u);
  EXPECT_EQ(speaker.Pull("q! sa, fo! q! ket!").pcm, reference) << "silent sentences are skipped";
  EXPECT_EQ(speaker.Pull("sa! z! sa").result, kResultInvalidUtf8);
  EXPECT_EQ(speaker.Listen("sa! z! sa").result, kResultInvalidUtf8);

  ASSERT_EQ(tts.InputText(kText), kResultOk);
  EXPECT_EQ(tts.Synthesize(block), kResultOk);
  EXPECT_EQ(tts.InputText(kText), 54u);
  EXPECT_EQ(speaker.Listen(kText).pcm, reference) << "a callback starts over";

  ASSERT_EQ(tts.InputText(kText), kResultOk);
  EXPECT_EQ(tts.Synthesize(block), kResultOk);
  tts.Stop();
  EXPECT_EQ(tts.Synthesize(block), kResultEndOfText);
  EXPECT_EQ(tts.GetNumberOfGeneratedPcms(), 0u);

  speaker.onAudio = [&] { tts.Stop(); };
  EXPECT_EQ(speaker.Listen(kText).result, kResultStopped);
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

// On each road a failed allocation ends the text, as any other error does.
TEST(Parametric, EndsTheTextWhenMemoryRunsOut) {
  Speaker speaker;
  CParametricTTS& tts = speaker.tts;
  const Pcm reference = speaker.Pull(kText).pcm;
  int16_t block[80];
  const char* phonetic = nullptr;
  const std::pair<const char*, std::function<_eTypeResult()>> roads[] = {
      {kText, [&] { return tts.Synthesize(block); }},
      {"x-pau+x x-aa+x x-pau+x", [&] { return tts.SynthesizeLabel(block); }},
      {kText, [&] { return tts.Phoneticize(&phonetic); }},
  };
  for (const auto& [text, step] : roads) {
    SCOPED_TRACE(text);
    ASSERT_EQ(tts.InputText(text), kResultOk);
    _eTypeResult result = kResultOk;
    {
      const CountedAllocations refusedFirst(1);
      result = step();
    }
    EXPECT_EQ(result, kResultOutOfMemory);
    EXPECT_EQ(step(), kResultBadState);
    EXPECT_THAT(tts.GetLabel().items(), testing::IsEmpty());
    EXPECT_EQ(speaker.Pull(kText).pcm, reference);
  }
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
    EXPECT_EQ(speaker.tts.Initialize(), refusals == 1 ? 0u : 12100u);
    EXPECT_EQ(speaker.Pull(kText).result, refusals == 1 ? 1u : 56u);
  }
  std::filesystem::remove(speaker.stem + ".cfg");
  EXPECT_EQ(speaker.tts.Initialize(), 225u);
  EXPECT_EQ(speaker.tts.SynthesizeLabel(block), 56u);
}

TEST(Parametric, SpeaksLabelsGivenAsText) {
  Speaker speaker;
  const std::string text = "0 50 x-pau+x\n50 90 x-aa+" + std::string(200000, 'x') + "\tx-pau+x";
  ASSERT_EQ(speaker.tts.InputText(text.c_str()), kResultOk);
  Heard heard;
  for (int16_t block[80]; heard.result != kResultEndOfText;) {
    heard.result = speaker.tts.SynthesizeLabel(block);
    ASSERT_LE(heard.result, kResultEndOfLabel);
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
  EXPECT_EQ(phonetic, nullptr);
  EXPECT_EQ(speaker.tts.Phoneticize(&phonetic), 55u);
}

}  // namespace
}  // namespace zuv::test
