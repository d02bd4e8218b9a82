// Turkish: tags and breaks from boosted trees, letter-to-sound rules that see the dotted and the
// dotless i apart, and syllables marked by a model of the consonant-vowel pattern.
#include <algorithm>
#include <array>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/common/break_type_labels.h"
#include "languages/common/phoneme_names.h"
#include "languages/common/phrase_break_trees.h"
#include "languages/common/syllable_marks.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/turkish/turkish_letters.h"
#include "utilities/ascii.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

constexpr uint8_t kLexiconHitTag = 16;  // of a word whose lexicon pronunciation begins with "E"
constexpr std::string_view kTaggingMark = "E";
constexpr std::string_view kLexiconBoundary = "XX";  // a syllable boundary in the lexicons

// In the order of CompareFolded. "daksan" is no word, but the trees were trained with it.
constexpr std::string_view kNumberWords[] = {
    "altmış", "altı", "beş",    "bin",    "bir", "daksan", "dokuz", "dört",
    "elli",   "iki",  "kırk",   "milyon", "on",  "otuz",   "sekiz", "seksen",
    "sıfır",  "yedi", "yetmiş", "yirmi",  "yüz", "üç"};

constexpr TreeTagging kTagging{.tags = 11,
                               .treesPerTag = std::size(kTaggingTreesBut17),
                               .numberWords = kNumberWords,
                               .trees = kTaggingTreesBut17,
                               .outside = "NIL",
                               .shortSuffix = "NIL",
                               .emptyWordSuffix = "NIL"};

// A name that begins with one of these is a vowel; the digit after it is its stress.
constexpr std::string_view kVowelLetters = "Iaeiouy";

// "Dr. Demir" goes on; a word of more than four bytes ends the sentence without a look.
constexpr std::string_view kAbbreviations[] = {"dr", "gov",  "mr",  "mrs", "ms",
                                               "mt", "prof", "rep", "st",  "vs"};
constexpr size_t kLongestAbbreviation = 4;

class CTurkish final : public CLanguageDependent {
 public:
  explicit CTurkish(const LanguageContext& context) : CLanguageDependent(context, kLexerTurkish) {}

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    const std::string_view word = turkish::FinalLetters(text.substr(0, offset));
    if (word.empty()) return false;
    if (word.size() > kLongestAbbreviation) return true;
    return std::ranges::none_of(kAbbreviations,
                                [&](std::string_view one) { return EqualsFolded(word, one); });
  }

  // The last of the marks decides: "Geldi mi? Evet." states.
  _eTypeResult PreTokenize() override {
    _eTypeSentence type = _eTypeSentence::Statement;
    for (const char c : utterance().sentence().text) {
      if (c == '.') type = _eTypeSentence::Statement;
      if (c == '?') type = _eTypeSentence::Question;
      if (c == '!') type = _eTypeSentence::Exclamation;
    }
    utterance().SetSentenceType(type);
    return kResultNotHandled;
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }

  _eTypeResult G2P() override {
    for (CWord& word : utterance().words()) Read(word);
    return kResultOk;
  }

  _eTypeResult Syllabify() override { return kResultOk; }

  _eTypeResult PhraseBreak() override {
    if (const _eTypeResult result = PredictBreaksInPhrases(utterance(), data(), kTurkishBreaking)) {
      return result;
    }
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    return WriteLabels(outputSource(), kTurkishLabels, labels());
  }

 private:
  // A lexicon's names, with its boundaries as "."; none if it lacks the word.
  std::optional<std::string> LookUp(const CG2PLexicon& lexicon, std::string_view key) const {
    const auto pronunciation =
        lexicon.loaded() ? lexicon.Lookup(key, IG2PLexicon::kGeneralTag) : std::nullopt;
    if (!pronunciation) return std::nullopt;
    const std::string rendered = ConverToPhoneticString(data().phonemeSet(), *pronunciation);
    std::string names;
    for (const std::string_view name : Split(rendered, ' ')) {
      if (!name.empty()) names.append(name == kLexiconBoundary ? "." : name).append(" ");
    }
    return names;
  }

  // The additional lexicon, asked with the word as written, and the exceptions to the letter rules,
  // asked in small letters.
  std::optional<std::string> G2P_addtional(std::string_view text) const {
    return LookUp(data().plainWordLexicon(0), text);
  }
  std::optional<std::string> G2P_cartexception(std::string_view lowered) const {
    return LookUp(data().plainLexicon3(), lowered);
  }

  // The lexicons are asked first, the first with the word as written and the second in small
  // letters. A pronunciation there that begins with "E" makes the word a tag of its own.
  void Read(CWord& word) {
    const std::string lowered = turkish::Letter2Lower(word.text());
    const std::optional<std::string> found[] = {G2P_addtional(word.text()),
                                                G2P_cartexception(lowered)};
    for (const auto& names : found) {
      if (names && names->starts_with(kTaggingMark)) word.posTag = word.lookupTag = kLexiconHitTag;
    }
    std::string names;
    if (word.kind == G2PKind::Spelled) {
      names = SpellNames(data(), word.text());
    } else if (found[0] || found[1]) {
      names = found[0] ? *found[0] : *found[1];
    } else {
      names = data().cart(0).Process(lowered, kLanguageTrTr, 1);
    }
    const std::string marked = G2P_PreSyllable(names, kVowelLetters, data().cart(1));
    Pronouncer(utterance(), data(), kLanguageTrTr).SetPhonemesToWord(word, marked);
    G2P_tok(
        utterance(), word, marked, data().phonemeSet(),
        {.matchesNames = false, .isVowel = [this](PhonemeId id) { return classes().bVowel(id); }});
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(tr_TR, CTurkish)
