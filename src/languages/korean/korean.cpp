// Korean, read morpheme by morpheme: trees split each word into tagged morphemes, the words become
// jamo letter codes, context rules (or trees) turn those into phoneme codes, and each syllable's
// triple of codes becomes its phonemes.
#include "frontend/data/language_data.h"
#include "frontend/output/phonetic_string.h"
#include "frontend/pipeline/language.h"
#include "languages/factory.h"
#include "languages/korean/foreign_scripts.h"
#include "languages/korean/jaso.h"
#include "languages/korean/latin_words.h"
#include "languages/korean/morphemes.h"
#include "languages/korean/origin_words.h"
#include "languages/korean/output.h"
#include "languages/korean/sound.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

#include <algorithm>
#include <vector>

namespace zuv {
namespace {

using namespace korean;

constexpr _eTypeLexerMode kLexerKorean = kLexerBasicLatin | kLexerDelimiters | kLexerHanRuns;
// Greek letters make one token of a word when the class can read them.
constexpr _eTypeLexerMode kLexerKoreanWithGreek = kLexerKorean | kLexerGreekWords;

constexpr size_t kForeignPhonemeTree = 5;  // tree 6
constexpr size_t kForeignCart = 1;
constexpr size_t kReadingTrees[] = {6, 7};  // trees 7 and 8
constexpr size_t kSentenceEndTree = 9;      // tree 10
constexpr uint32_t kAbbreviationLists[] = {2, 3};
constexpr size_t kMostWordsWithoutModel = 6;
constexpr size_t kCharactersBeforeSpace = 10, kCharactersFromSpace = 6;

bool ReadsForeignLetters(const CLanguageData& data) {
  return data.decisionTree(kForeignPhonemeTree).loaded() && data.cart(kForeignCart).IsValid();
}

// The characters around a blank after Hangul, for the tree that tells whether a sentence ends
// there: ten before it, nearest last, then the blank and five after it.
std::vector<std::string_view> CharactersAround(std::string_view text, size_t blank) {
  std::vector<std::string_view> characters(kCharactersBeforeSpace + kCharactersFromSpace);
  size_t end = std::min(blank, text.size());
  for (size_t i = kCharactersBeforeSpace; i-- > 0 && end > 0;) {
    size_t start = end - 1;
    while (start > 0 && IsUtf8Continuation(text[start])) --start;
    characters[i] = text.substr(start, end - start);
    end = start;
  }
  size_t at = blank;
  for (size_t i = kCharactersBeforeSpace; i < characters.size() && at < text.size(); ++i) {
    const size_t size = std::clamp<size_t>(Utf8SequenceSize(text[at]), 1, text.size() - at);
    characters[i] = text.substr(at, size);
    at += size;
  }
  return characters;
}

class CKorean final : public CLanguageDependent {
 public:
  // A host may build the class over data already loaded; _Load looks again after a load.
  explicit CKorean(const LanguageContext& context)
      : CLanguageDependent(
            context, ReadsForeignLetters(context.data) ? kLexerKoreanWithGreek : kLexerKorean) {}

  _eTypeResult _Load(CLanguageData& data) override {
    auto model = std::make_unique<TPhrasingModel>();
    if (data.additionalBinary().loaded() &&
        model->parseModelData(AsText(data.additionalBinary().image()))) {
      data.setModel(std::move(model));
    }
    if (ReadsForeignLetters(data)) SetLexerMode(kLexerKoreanWithGreek);
    return kResultOk;
  }

  void Reset() override { phonemeCodes_.clear(); }

  // "Dr. Kim" goes on after the full stop of an abbreviation that the word lists hold.
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t stop) override {
    const std::string_view before = text.substr(0, std::min(stop, text.size()));
    const size_t start = before.find_last_of(" \t\r\n");
    const std::string_view word = before.substr(start == std::string_view::npos ? 0 : start + 1);
    for (const uint32_t list : kAbbreviationLists) {
      if (data().wordLexicon().Lookup(list, word)) return false;
    }
    return true;
  }

  // A tree over the characters around the blank says 'O' where a sentence ends without a mark.
  bool UtteranceBreak_WhetherToBreak_HANGUL_SPACE(std::string_view text, size_t blank) override {
    const CDecisionTree& tree = data().decisionTree(kSentenceEndTree);
    if (!tree.loaded()) return false;
    const std::vector<std::string_view> characters = CharactersAround(text, blank);
    const std::vector<TreeFeature> features(characters.begin(), characters.end());
    std::string_view leaf;
    return tree.Do(features, leaf) == kResultOk && leaf.starts_with('O');
  }

  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    const _eTypeResult result = AddForeignScriptWords(utterance(), data(), parameters);
    if (result != kResultNotHandled) return result;
    const std::optional<std::string_view> voice = GetProperty("_DB_name");
    const RecombineOptions options{
        .recombine = GetProperty("_XML_Recombine_English_Or_Number") == "true",
        .smallVoice = voice == "tiny" || voice == "tiny_16khz"};
    const bool origin =
        parameters.lidType == kGreekType || parameters.lidType == kCyrillicOrDevanagariType;
    if (origin && ReadsOriginWords(data())) return AddOriginWords(utterance(), data(), parameters);
    return AddLatinWords(utterance(), data(), parameters, options);
  }

  _eTypeResult PrePoSTag() override { return RewriteLatinInWords(utterance(), data()); }

  _eTypeResult PoSTag() override { return TagMorphemes(utterance(), data()); }

  _eTypeResult PostPoSTag() override {
    JoinBoundWords(utterance());
    return kResultOk;
  }

  _eTypeResult G2P() override {
    JasoString jaso = SpellSentence(utterance());
    phonemeCodes_.clear();
    const bool trees = std::ranges::all_of(
        kReadingTrees, [this](size_t tree) { return data().decisionTree(tree).loaded(); });
    const _eTypeResult result =
        trees ? ReadByTrees(data(), jaso, phonemeCodes_)
              : ReadByRules(data().g2pRules(), utterance(), jaso, phonemeCodes_);
    std::ranges::replace(phonemeCodes_, kWordPause, kWordBlank);
    return result;
  }

  _eTypeResult Syllabify() override {
    const bool voiceWordStarts =
        GetProperty("CKorean::NoVoicedConsonantInEojeolBeginning") != "true";
    BuildSyllables(utterance(), phonemeCodes_, voiceWordStarts);
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override {
    const TPhrasingModel* model = data().model<TPhrasingModel>();
    if (model && !options().bNoPhraseBreak && utterance().words().size() > kMostWordsWithoutModel) {
      PredictBreaks(utterance(), data(), *model);
    }
    BuildPhrases(utterance());
    return kResultOk;
  }

  // The trained road, which no step takes.
  _eTypeResult PhraseBreakCRF() { return PhraseBreakByCrf(utterance(), data()); }
  _eTypeResult PhraseBreakException(const CDecisionTree& tree) {
    return PhraseBreakExceptions(utterance(), tree);
  }

  _eTypeResult GenerateLabel() override { return WriteLabels(outputSource(), labels()); }

  _eTypeResult GeneratePhonemeLabel() override {
    DumpPhonemeLine(PhonemeLine(outputSource(), LineUse::Debug));
    return kResultOk;
  }

  _eTypeResult Phoneticize() override {
    std::string line = PhonemeLine(outputSource(), LineUse::Host);
    labels().SetPhoneticString(line.empty() ? std::nullopt : std::optional(std::move(line)));
    return kResultOk;
  }

  _eTypeResult GenerateXML() override {
    return WriteXml(outputSource(), owner().speakingStyle(), labels());
  }

 private:
  // From G2P to Syllabify: three codes for each syllable, a blank between words.
  std::u16string phonemeCodes_;
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(ko_KR, CKorean)
