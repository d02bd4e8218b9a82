// A parametric synthesizer over the tiny model whose front end reads each letter as a phone, and
// what a host hears of it on either road.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "parametric/loaded_model.h"
#include "parametric/parametric_tts.h"
#include "support/audio_measures.h"

namespace zuv::test {

using Pcm = std::vector<int16_t>;

// Every letter is a phone, every comma a pause. "q" has no labels and "z" cannot be analysed.
class LetterLabels final : public ILabelSource {
 public:
  // Shared by every instance: an Initialize call made while this is above zero takes one off and
  // fails. A count left over by one test would also hit the next.
  static inline int refusedStarts = 0;

  explicit LetterLabels(ILanguage& frontEnd) : frontEnd_(frontEnd) {}

  _eTypeResult Initialize(_TypeModelFiles&, const CProperty*) override {
    if (refusedStarts == 0) return kResultOk;
    --refusedStarts;
    return kResultLanguageNotSupported;
  }

  // Turns the current sentence into labels, with a pause at both ends and at each comma: "sa, fo!"
  // gives pau s aa pau s aa pau. A "q" sentence returns success before the labels are touched.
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
      // Skips spaces and punctuation, which sort below 'a', as do digits and capitals. A comma has
      // its pause already.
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

inline std::unique_ptr<ILabelSource> CreateLetterLabels(_eTypeLanguage, ILanguage& frontEnd) {
  return std::make_unique<LetterLabels>(frontEnd);
}

struct Heard {
  Pcm pcm;
  std::string letters;  // for each sample, the letter it was traced to, or '_'
  std::string ends;     // the codes of chunk, sentence and text ends
  _eTypeResult result = kResultOk;

  // Samples and letters grow by the same count, so a position in one is a position in the other.
  // Of relies on that.
  void Add(const int16_t* samples, int count, char letter, _eTypeResult code) {
    pcm.insert(pcm.end(), samples, samples + count);
    letters.append(count, letter);
    if (code >= kResultEndOfText && code <= kResultEndOfLabel) ends += std::to_string(code);
  }

  // Spans from the first to the last sample of the letter, so it suits a letter that occurs once
  // in the text; with two, everything between them is included. The letter must have been heard,
  // and the result points into pcm.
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
    // Errors are codes above kResultEndOfLabel, so a refused text skips the loop and a later
    // failure ends it.
    for (Pcm block(size); heard.result != kResultEndOfText && heard.result <= kResultEndOfLabel;) {
      int count = 0;
      const _T_Origin* origin = nullptr;
      heard.result = tts.Synthesize(&count, &origin, block.data(), size);
      heard.Add(block.data(), count, origin ? *origin->text : '_', heard.result);
    }
    return heard;
  }

  // The audio arrives through the callback while InputText runs, so heard is complete once that
  // returns. The callback is then removed, so that a later Pull gets its audio from Synthesize.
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

  // Built after the base class has written the voice and filled config, and destroyed before
  // config and properties.
  CParametricTTS tts{config, properties, CreateLetterLabels};
  Heard heard;
  std::string codes;
  std::function<void()> onAudio;  // runs once
};

inline constexpr char kText[] = "sa, fo! ket!";

}  // namespace zuv::test
