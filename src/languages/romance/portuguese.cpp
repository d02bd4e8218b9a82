// Portuguese of Brazil and of Portugal: tags and breaks from boosted trees. The Brazilian port
// class spells what it cannot read and makes one syllable of each word; the parametric one
// divides words at their vowels.
#include <algorithm>

#include "frontend/data/language_data.h"
#include "frontend/output/linked_labels.h"
#include "frontend/pipeline/bases/alphabetic_language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "frontend/pipeline/syllable_builder.h"
#include "languages/common/break_trees.h"
#include "languages/common/full_stops.h"
#include "languages/common/number_words.h"
#include "languages/common/romance_labels.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/romance/hangul_tables.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

constexpr PhonemeClasses kClasses{.semiVowel = 0x2000,
                                  .vowel = 0x8000,
                                  .consonant = 0x4000,
                                  .primaryStress = 0x8100,
                                  .r = 0x4104};

constexpr std::u32string_view kVowelLetters = U"aàáâãeéêiíoóôõuúü";

constexpr TreeTagging kBrazilTagging{.tags = 24,
                                     .treesPerTag = 18,
                                     .numberWords = kPortugueseNumberWords,
                                     .accentedCapitals = U"ÁÉÍÑÓÚÜáéíñóúü",
                                     .smallLettersAsCapitals = true};
constexpr TreeTagging kPortugalTagging{
    .tags = 18, .treesPerTag = 17, .numberWords = kPortugueseNumberWords};

constexpr SentenceCounts kBrazilBreakCounts{
    SentenceCount::Words,     SentenceCount::WordsSoFar,     SentenceCount::WordsFromHere,
    SentenceCount::Syllables, SentenceCount::SyllablesSoFar, SentenceCount::SyllablesLeft};

// The whole word is one syllable, whose nucleus is its last vowel.
const SyllablePolicy kWholeWords{.closesAfter = [](const SyllableContext&) { return false; }};

// Each syllable has one vowel; of the consonants between two vowels the last opens the next
// syllable, and those after the last vowel close the word: "ca.sa", "par.te", "ins.tan.te".
using namespace field;

// The compact labels of Portugal's voices, read straight off the units.
constexpr FieldRule kLabelRules[] = {
    {.fields = {a1, c1}, .most = 1},
    {.fields = {h4}, .most = 6},
    {.fields = {b16}, .ifMissing = "no"},
};
constexpr LabelLayout kPauseLabel =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/E:x@x+x/H:x/T:x";
constexpr LinkedLabelDialect kCompactLabels{
    .opening = kPauseLabel,
    .pause = kPauseLabel,
    .phone =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}/B:{b1}-0-{b3}@{b4}-{b5}|{b16}"
        "/C:{c1}+{c2}/E:{e2}@{e3}+{e4}/H:{h4}/T:{t1}",
    .modelPauseIsPause = false,
    .rules = kLabelRules};

bool ClosesAtVowels(const SyllableContext& at, const PhonemeClasses& classes) {
  if (at.nucleiLeft == 0 && at.wordHasNucleus) return false;
  if (at.isNucleus) return classes.bVowel(at.next1) || classes.bVowel(at.next2);
  return at.syllableHasNucleus;
}

_eTypeResult BuildPhrasesByTrees(CUtterance& utterance, const CLanguageData& data,
                                 const SentenceCounts& counts) {
  if (const _eTypeResult result = JudgeUndecidedBreaks(utterance, data, counts)) return result;
  return BuildPhrases(utterance, kPhraseAtEveryBreak);
}

class CPortuguese : public CAlphabeticLanguage {
 public:
  explicit CPortuguese(const LanguageContext& context)
      : CAlphabeticLanguage(context, kLexerPortuguese) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kClasses); }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kPortugueseHangul);
    return kResultOk;
  }
  // Portugal overrides these with its compact labels.
  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::Brazilian, labels());
  }

  // The framework's marking stays for the classes that do not spell for themselves.
  _eTypeResult PreG2P() override { return kResultNotHandled; }

 protected:
  bool bVowelLetter(char32_t letter) const override {
    return kVowelLetters.find(letter) != std::u32string_view::npos;
  }
};

class CBRPortuguese final : public CPortuguese {
 public:
  using CPortuguese::CPortuguese;

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    return !EndsWithAbbreviation(text.substr(0, offset), data().wordLexicon());
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kBrazilTagging); }
  _eTypeResult PreG2P() override { return CAlphabeticLanguage::PreG2P(); }
  // The default order, whose letter-to-sound model is always asked for Brazil, and whose scans
  // give bytes back. Where the automaton has no move the reading of the sentence ends there: the
  // words before keep their phonemes and are said.
  _eTypeResult G2P() override {
    Pronouncer pronouncer(utterance(), data(), kLanguagePtBr, this);
    pronouncer.Follow({.scan = kStrictScan});
    PronounceWords(pronouncer, utterance());
    return kResultOk;
  }
  _eTypeResult Syllabify() override { return SyllabifyWords(utterance(), classes(), kWholeWords); }
  _eTypeResult PhraseBreak() override {
    if (!data().decisionTree(0).loaded()) return kResultNoBreakTree;
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

 protected:
  // A word in capitals is read as a word only with a vowel inside, or at both ends: "ONU" and
  // "ABC" are spelled, "ANA" is read. In small letters any vowel will do.
  bool bPronouncable(const CWord& word) const override;
};

bool CBRPortuguese::bPronouncable(const CWord& word) const {
  const std::span<const WordCharacter> letters = word.characters();
  if (letters.empty()) return false;
  const auto isVowel = [&](const WordCharacter& c) { return bVowelLetter(FoldChar(c.codePoint)); };
  const bool first = isVowel(letters.front());
  const bool last = isVowel(letters.back());
  const auto inside =
      letters.size() < 3 ? letters.first(0) : letters.subspan(1, letters.size() - 2);
  const bool middle = std::ranges::any_of(inside, isVowel);
  const bool capitals = std::ranges::all_of(
      letters, [](const WordCharacter& c) { return FoldChar(c.codePoint) != c.codePoint; });
  if (letters.size() >= 3 && capitals) return middle || (first && last);
  return first || last || middle;
}

class CBRPortuguese_HMM final : public CPortuguese {
 public:
  using CPortuguese::CPortuguese;

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) override {
    return true;
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kBrazilTagging); }
  _eTypeResult Syllabify() override {
    const SyllablePolicy atVowels{
        .closesAfter = [this](const SyllableContext& at) { return ClosesAtVowels(at, classes()); }};
    return SyllabifyWords(utterance(), classes(), atVowels);
  }
  _eTypeResult PhraseBreak() override {
    return BuildPhrasesByTrees(utterance(), data(), kBrazilBreakCounts);
  }
};

class CPTPortuguese final : public CPortuguese {
 public:
  using CPortuguese::CPortuguese;

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) override {
    return true;
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kPortugalTagging); }
  _eTypeResult PhraseBreak() override {
    return BuildPhrasesByTrees(utterance(), data(), kWordsThenSyllables);
  }
  _eTypeResult GenerateLabel() override {
    labels().Initialize();
    return WriteLinkedLabels(outputSource(), kCompactLabels, labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(pt_BR, CBRPortuguese)
ZUV_DEFINE_LANGUAGE(pt_BR_HMM, CBRPortuguese_HMM)
ZUV_DEFINE_LANGUAGE(pt_PT, CPTPortuguese)
