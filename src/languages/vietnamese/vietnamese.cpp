// Vietnamese. Its syllables stand between blanks, and words are told by a dictionary; a word of
// plain letters that Vietnamese could not write so is English.
#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/text/word_builder.h"
#include "languages/common/phrase_break_trees.h"
#include "languages/common/syllable_form_labels.h"
#include "languages/factory.h"
#include "languages/vietnamese/letters.h"
#include "languages/vietnamese/reading.h"
#include "languages/vietnamese/word_segmentation.h"

namespace zuv {
namespace {

// One section holds the dictionary and the break trees, which ask a number where it asks a text.
constexpr size_t kDictionaryTree = 0;
// The words of a run come from the one token that holds it.
constexpr size_t kOneToken = 1;

class CVietnamese final : public CLanguageDependent {
 public:
  explicit CVietnamese(const LanguageContext& context)
      : CLanguageDependent(context, kLexerVietnamese) {}

  // The last of the full stop, question and exclamation marks tells.
  _eTypeResult Sentence_Type(_eTypeSentence& type, std::string_view sentence) override {
    type = _eTypeSentence::Statement;
    for (const char c : sentence) {
      if (c == '.') type = _eTypeSentence::Statement;
      if (c == '?') type = _eTypeSentence::Question;
      if (c == '!') type = _eTypeSentence::Exclamation;
    }
    return kResultOk;
  }

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    return vietnamese::FullStopEndsSentence(text.substr(0, offset));
  }

  // Runs of syllables become words; other texts make none. A break element keeps its word, and a
  // pattern that joins several tokens into one run is refused.
  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    if (parameters.breakAfter == Break::Ssml) return kResultNotHandled;
    if (parameters.firstToken().type != T_LATIN) return kResultOk;
    if (parameters.consumeCount != kOneToken) return kResultNewWordsFromSeveralTokens;
    std::vector<vietnamese::SegmentedWord> words;
    const _eTypeResult result =
        SegmentSyllables(data().decisionTree(kDictionaryTree), parameters.text, words);
    if (result != kResultOk) return result;
    for (const vietnamese::SegmentedWord& made : words) {
      CWord& word = utterance().AddWord(made.text);
      word.posTag = word.lookupTag = made.wordClass + vietnamese::kFirstClassCode;
      word.wordClass = made.wordClass;
      ApplyMarkup(word, parameters.firstToken());
    }
    if (CWord* last = words.empty() ? nullptr : utterance().words().last()) {
      if (parameters.breakAfter != Break::Undecided) last->breakAfter = parameters.breakAfter;
    }
    return kResultOk;
  }

  _eTypeResult G2P() override {
    vietnamese::ReadWords(utterance(), data(), classes());
    return kResultOk;
  }

  // The readings have made the syllables.
  _eTypeResult Syllabify() override { return kResultOk; }

  _eTypeResult PhraseBreak() override {
    const _eTypeResult result = PredictBreaksInPhrases(utterance(), data(), kVietnameseBreaking);
    return result != kResultOk ? result : BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    return WriteSyllableLabels(outputSource(), kVietnameseSyllableLabels, labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(vi_VN, CVietnamese)
