// Thai. Words are not written apart: a dictionary divides each run of Thai letters into words and
// gives each its pronunciation, with its syllables and their tones marked.
#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "frontend/text/word_builder.h"
#include "languages/common/latin_words.h"
#include "languages/common/syllable_form_labels.h"
#include "languages/factory.h"
#include "languages/thai/phrase_breaks.h"
#include "languages/thai/syllables.h"
#include "languages/thai/thai_text.h"
#include "languages/thai/word_segmentation.h"

namespace zuv {
namespace {

constexpr size_t kDictionaryTree = 0;
// The words of a run come from the one token that holds it.
constexpr size_t kOneToken = 1;
// Latin-script words carry their English reading, which G2P writes in the Thai names.
constexpr LatinWordPolicy kThaiLatinWords{.tag = thai::PoSTag_FWA, .kind = G2PKind::Given};

bool IsLatinWord(const CWord& word) {
  return word.sourceToken && word.sourceToken->type == T_LATIN;
}

class CThai final : public CLanguageDependent {
 public:
  explicit CThai(const LanguageContext& context) : CLanguageDependent(context, kLexerBasicLatin) {}

  _eTypeResult PreTokenize() override {
    const _eTypeResult result =
        utterance().RewriteSentence([](std::string_view text, std::string& out) {
          out += thai::WithAsciiDigits(text);
          return kResultOk;
        });
    return result == kResultOk ? kResultNotHandled : result;
  }

  _eTypeResult PostTokenize() override {
    thai::CombineCommaSeparatedNumerals(utterance());
    return kResultNotHandled;
  }

  // Runs of Thai letters are divided into words, and a run of Latin letters is one word; other
  // texts make none. A break element keeps its word.
  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    if (parameters.breakAfter == Break::Ssml) return kResultNotHandled;
    switch (parameters.firstToken().type) {
      case T_THAI:
        return AddThaiWords(parameters);
      case T_LATIN:
        return AddLatinWord(utterance(), data(), kLanguageThTh, parameters, kThaiLatinWords);
      default:
        return kResultOk;
    }
  }

  _eTypeResult G2P() override {
    const Pronouncer pronouncer(utterance(), data(), kLanguageThTh, this);
    for (CWord& word : utterance().words()) {
      pronouncer.SetPhonemesToWord(
          word, IsLatinWord(word) ? thai::ThaiPhoneNames(word.pronunciation) : word.pronunciation);
    }
    return kResultOk;
  }

  _eTypeResult Syllabify() override {
    for (CWord& word : utterance().words()) {
      if (IsLatinWord(word)) {
        SyllabifyLatinWord(utterance(), word, classes(), kLatinStressLevels);
      } else {
        thai::SyllabifyByDictionary(utterance(), data(), word);
      }
    }
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override {
    const _eTypeResult result = thai::PredictPhraseBreaks(utterance(), data());
    return result != kResultOk ? result : BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    return WriteSyllableLabels(outputSource(), kThaiSyllableLabels, labels());
  }

 private:
  // A pattern that joins several tokens into one run is refused.
  _eTypeResult AddThaiWords(const _sTypeParameterForAddNewWords& parameters) {
    if (parameters.consumeCount != kOneToken) return kResultNewWordsFromSeveralTokens;
    const CWord* before = utterance().words().last();
    const std::optional<uint8_t> previousClass =
        before ? std::optional(before->wordClass) : std::nullopt;
    std::vector<thai::SegmentedWord> words;
    const _eTypeResult result = thai::SegmentThai(data().decisionTree(kDictionaryTree),
                                                  parameters.text, previousClass, words);
    if (result != kResultOk) return result;
    for (thai::SegmentedWord& made : words) {
      CWord& word = utterance().AddWord(made.text);
      word.posTag = word.lookupTag = made.wordClass + thai::kFirstClassCode;
      word.wordClass = made.wordClass;
      word.pronunciation = std::move(made.pronunciation);
      ApplyMarkup(word, parameters.firstToken());
    }
    if (CWord* last = words.empty() ? nullptr : utterance().words().last()) {
      if (parameters.breakAfter != Break::Undecided) last->breakAfter = parameters.breakAfter;
    }
    return kResultOk;
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(th_TH, CThai)
