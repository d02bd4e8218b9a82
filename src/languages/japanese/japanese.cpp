// Japanese: kana runs are split into words by a dictionary of costs, a tree reads every word over a
// window of characters into syllables, and a CRF places the phrase breaks. Hangul and Latin words
// are read by tables of their own.
#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/output/context_labels.h"
#include "frontend/pipeline/language.h"
#include "languages/factory.h"
#include "languages/japanese/foreign_readings.h"
#include "languages/japanese/kana.h"
#include "languages/japanese/kana_words.h"
#include "languages/japanese/labels.h"
#include "languages/japanese/phrases.h"
#include "languages/japanese/reading.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

using namespace japanese;

constexpr size_t kKanaTree = 0;    // tree 1
constexpr size_t kPhraseTree = 1;  // tree 2
constexpr uint8_t kHangulTag = 'd';
constexpr uint8_t kLatinTag = 'a';
constexpr size_t kSingleGeneration = 1;

class CJapanese final : public CLanguageDependent {
 public:
  explicit CJapanese(const LanguageContext& context)
      : CLanguageDependent(context, kLexerBasicLatin) {
    SetTokenPatternOption(kApplyEverywhere);
  }

  // The dictionary is copied out of its section, so a partial load that replaces the section
  // leaves it whole; the front end asks again after each load.
  _eTypeResult _Load(CLanguageData& data) override {
    data.setModel<KanaModel>(nullptr);
    if (!data.additionalBinary().loaded()) return kResultNoKanaDictionary;
    std::optional<KanaModel> model = KanaModel::Read(data.additionalBinary().image());
    const CDecisionTree& phrases = data.decisionTree(kPhraseTree);
    if (!model || !phrases.loaded()) return kResultBadKanaDictionary;
    if (const _eTypeResult result = ReadEdgeWeights(phrases, *model)) return result;
    data.setModel(std::make_unique<KanaModel>(std::move(*model)));
    return kResultOk;
  }

  // Kana with a combining sound mark are composed, and ideographic zero is a kanji.
  _eTypeResult PreNormalize() override {
    for (CToken& token : utterance().tokens()) {
      if (token.type == T_IDEOGRAPHIC_NUMBER_ZERO) token.type = T_HANJA;
      if (token.type != T_HIRAGANA && token.type != T_KATAKANA) continue;
      std::string composed = ComposeSoundMarks(token.text);
      if (composed.size() < token.text.size()) token.text = std::move(composed);
    }
    return kResultNotHandled;
  }

  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    const KanaModel* model = data().model<KanaModel>();
    if (!model || !data().decisionTree(kPhraseTree).loaded()) return kResultNotHandled;
    if (parameters.breakAfter == Break::Ssml) return AddBreakWord(parameters);
    switch (parameters.firstToken().type) {
      case T_HANGUL:
        return AddForeignWord(parameters, kHangulTag, ReadHangul(parameters.text));
      case T_LATIN:
        return AddLatinWord(parameters);
      case T_GANA:
        return AddKana(parameters, *model);
      default:
        return kResultNotHandled;
    }
  }

  _eTypeResult G2P() override { return ReadWords(utterance(), data()); }
  _eTypeResult Syllabify() override { return kResultOk; }  // the reading made the syllables

  _eTypeResult PhraseBreak() override {
    const KanaModel* model = data().model<KanaModel>();
    if (!model) return kResultOk;
    return PredictBreaks(utterance(), data().decisionTree(kPhraseTree), *model);
  }

  _eTypeResult PostPhraseBreak() override {
    japanese::BuildPhrases(utterance());
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteLabels(outputSource(), kLabels, labels());
  }

 private:
  // An SSML break keeps its text as it stands.
  _eTypeResult AddBreakWord(const _sTypeParameterForAddNewWords& parameters) {
    CWord& word = utterance().AddWord(parameters.text);
    word.breakAfter = Break::Ssml;
    word.breakTime = parameters.breakTime;
    word.kind = parameters.kind;
    return kResultOk;
  }

  _eTypeResult AddForeignWord(const _sTypeParameterForAddNewWords& parameters, uint8_t tag,
                              std::string reading) {
    if (parameters.consumeCount != kSingleGeneration) return kResultNewWordsFromSeveralTokens;
    CWord& word = utterance().AddWord(parameters.text);
    word.GivePronunciation(reading);
    word.posTag = tag;
    word.breakAfter = Break::Short;
    ApplyMarkup(word, parameters.firstToken());
    return kResultOk;
  }

  _eTypeResult AddLatinWord(const _sTypeParameterForAddNewWords& parameters) {
    if (parameters.kind == G2PKind::Spelled) {
      return AddForeignWord(parameters, kLatinTag, SpellLatin(parameters.text));
    }
    if (parameters.consumeCount != kSingleGeneration && parameters.text.size() > 1) {
      return kResultNewWordsFromSeveralTokens;
    }
    std::string reading;
    if (const _eTypeResult result = ReadLatin(parameters.text, data(), reading)) return result;
    _sTypeParameterForAddNewWords single = parameters;
    single.consumeCount = kSingleGeneration;
    return AddForeignWord(single, kLatinTag, std::move(reading));
  }

  _eTypeResult AddKana(const _sTypeParameterForAddNewWords& parameters, const KanaModel& model) {
    if (parameters.consumeCount != kSingleGeneration) return kResultNewWordsFromSeveralTokens;
    const std::string expanded = ExpandIterationMarks(parameters.text);
    for (const std::string_view piece : SplitWords(expanded, " ")) {
      if (const _eTypeResult result =
              AddKanaWords(utterance(), model, data().decisionTree(kKanaTree), parameters, piece)) {
        return result;
      }
    }
    return kResultOk;
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(ja_JP, CJapanese)
