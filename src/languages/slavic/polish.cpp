// Polish: stress on the last syllable but one, unstressed clitics, and voicing across words.
#include <utility>

#include "frontend/pipeline/bases/stress.h"
#include "languages/common/described_language.h"
#include "languages/common/voicing_pairs.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

// Named as they are written.
// clang-format off
enum : PhonemeId {
  // The values count up from kP, so a name put in between shifts all that follow it as far as kCh,
  // 0x4014.
  kP = 0x4000, kB, kT, kD, kC, kDz, kCz, kDrz, kCi, kDzi, kK, kG,
  kF, kW, kS, kZ, kSz, kRz, kSi, kZi, kCh,
  kJ = 0x4019,
};
// clang-format on

constexpr LanguageDescription kPolish{.lexerMode = kLexerPolish,
                                      .classes = kOneStressClasses,
                                      .vowelLetters = U"aeiouyóąę",
                                      .yod = kJ};

// kCh has no voiced partner in this list, so Classify has to test for it by name.
constexpr VoicingPair kObstruents[] = {{kP, kB}, {kT, kD}, {kC, kDz}, {kCz, kDrz}, {kCi, kDzi},
                                       {kK, kG}, {kF, kW}, {kS, kZ},  {kSz, kRz},  {kSi, kZi}};
constexpr VoicingPairs kPairs(kObstruents);

constexpr std::string_view kOneLetterPrepositions[] = {"w", "z"};
constexpr std::string_view kHums[] = {"hm", "hmm", "mhm"};
constexpr std::string_view kSonorantWords[] = {"m", "n", "ni", "ng", "j", "r", "l", "w"};
constexpr std::string_view kVoicedBeforeVowel[] = {"bez",  "nad",    "od", "pod", "przed",
                                                   "spod", "sprzed", "w",  "z",   "znad"};

// Matched as endings, in words of four syllables or more: "zrobilibyśmy" is stressed on "bi".
constexpr std::string_view kStressedOnFourthLast[] = {"byśmy", "byście"};
// Whole words are matched as endings too, so an inflected form is not covered: "uniwersytetu"
// keeps the default stress, on "te".
constexpr std::string_view kStressedOnThirdLast[] = {
    // Verb endings
    "liśmy", "liście", "łyśmy", "łyście", "łbym", "łabym", "łbyś", "łabyś", "łby", "łoby", "łobyś",
    "łaby", "liby", "łyby",
    // Nouns
    "kinderbal", "uniwersytet", "rzeczpospolita", "opera", "angeles",
    // Hundreds
    "czterysta", "czterystu", "pięciuset", "sześciuset", "siedemset", "siedmiuset", "osiemset",
    "ośmiuset", "dziewięćset", "dziewięciuset", "kilkaset", "kilkuset"};
constexpr std::string_view kUnstressedAfterNa[] = {"noc", "dwór"};

constexpr std::string_view kConjunctions[] = {"a",   "ani", "bo",   "czy", "gdzie", "i", "lecz",
                                              "lub", "gdy", "gdyż", "ni",  "więc",  "że"};
constexpr std::string_view kPrepositions[] = {
    "bez", "do",    "dla",   "ku",    "na",   "nad", "o",  "od", "per", "po",
    "pod", "prócz", "przed", "przez", "spod", "u",   "we", "za", "ze",  "zza"};
// Unlike those in kPrepositions, these stay unstressed even before a pause or a pronoun.
constexpr std::string_view kWeakPrepositions[] = {"wbrew", "wśród"};
constexpr std::string_view kParticles[] = {"bym", "byś", "by", "li"};
constexpr std::string_view kPossessives[] = {"me", "twe", "swe"};
constexpr std::string_view kNegation[] = {"nie"};
constexpr std::string_view kPronouns[] = {"mnie", "mi",  "mną",  "cię", "ci",   "go", "mu",
                                          "nim",  "jej", "niej", "ją",  "nią",  "je", "nas",
                                          "nam",  "was", "wam",  "ich", "nich", "im"};
constexpr std::string_view kReflexive[] = {"się"};
constexpr std::string_view kAdverbs[] = {"niż", "już", "też", "zaś"};
constexpr std::string_view kDemonstratives[] = {"ten", "tego", "temu", "tym", "ta",   "tej",
                                                "tę",  "tą",   "to",   "te",  "tych", "tymi"};

enum class Clitic { None, NeverStressed, Preposition, Negation, Pronoun, Demonstrative };

// The first list that has the word decides, so a word put in two lists counts only by the earlier
// row.
constexpr std::pair<WordList, Clitic> kClitics[] = {{kConjunctions, Clitic::NeverStressed},
                                                    {kPrepositions, Clitic::Preposition},
                                                    {kWeakPrepositions, Clitic::NeverStressed},
                                                    {kParticles, Clitic::NeverStressed},
                                                    {kPossessives, Clitic::NeverStressed},
                                                    {kNegation, Clitic::Negation},
                                                    {kPronouns, Clitic::Pronoun},
                                                    {kReflexive, Clitic::NeverStressed},
                                                    {kAdverbs, Clitic::NeverStressed},
                                                    {kDemonstratives, Clitic::Demonstrative}};

Clitic CliticCategory(const CWord& word) {
  for (const auto& [words, category] : kClitics) {
    if (bArrayMemberCaseInsensitive(word.text(), words)) return category;
  }
  return Clitic::None;
}

// Whether `word` is stressed in place of the next one: "NIE wiem", "DO mnie", "NA noc".
bool TakesOverStress(const CWord& word, Clitic category) {
  const CWord* next = word.next();
  if (!next) return false;
  if (category == Clitic::Negation) {
    // A next word of two syllables keeps its stress, and "nie" then has none: "nie wiedział" is
    // stressed on "wie" alone.
    return next->syllables().size() == 1 && CliticCategory(*next) == Clitic::None;
  }
  if (category != Clitic::Preposition) return false;
  return CliticCategory(*next) == Clitic::Pronoun ||
         (word.text() == "na" && bArrayMemberCaseInsensitive(next->text(), kUnstressedAfterNa));
}

// Some clitics are stressed where there is no word to lean on.
bool HasOwnStress(const CWord& word, Clitic category) {
  // Asked once TakesOverStress has said no, so a preposition followed by a word without a pause
  // ends up unstressed: "do domu" has its one stress on the noun.
  if (category == Clitic::Preposition) return PausesAfter(word) || !word.next();
  return category == Clitic::None || (category == Clitic::Demonstrative && PausesAfter(word));
}

// `fromEnd` counts syllables from the end, 1 being the last. "uniwersytet" has five and starts
// with 2; its ending raises that to 3, and two steps back from "tet" lead to "wer".
void InsertStress(CWord& word) {
  const uint32_t syllables = word.syllables().size();
  if (syllables == 0) return;
  uint32_t fromEnd = syllables >= 2 && word.kind != G2PKind::Spelled ? 2 : 1;
  // The syllable counts in these two tests keep the walk below from running past the first
  // syllable, where there is no sibling left to stress.
  if (syllables >= 3 && SuffixMatch(word.text(), kStressedOnThirdLast)) fromEnd = 3;
  if (syllables >= 4 && SuffixMatch(word.text(), kStressedOnFourthLast)) fromEnd = 4;
  CSyllable* syllable = word.syllables().last();
  while (--fromEnd > 0) syllable = syllable->prevSibling();
  SetStress(*syllable, kPrimaryStress);
}

// Vowel is apart from Voiced because its effect depends on the word before it. Neutral leaves the
// sound before it as it is.
enum class Following { Voiced, Voiceless, Vowel, Neutral };

// What `phoneme` is to the sound before it. Sonorants pass on what has `reached` them.
Following Classify(const CPhoneme& phoneme, Following reached) {
  const PhonemeId id = phoneme.id;
  if (kPolish.classes.bVowel(id)) return Following::Vowel;
  if (kPairs.IsVoiced(id)) return Following::Voiced;
  if (kPairs.IsVoiceless(id) || id == kCh || id == kShortPauseId) return Following::Voiceless;
  // Such a word shields the one before it from whatever comes later: before a lone "m" the d of
  // "sad" stays, while in "sad ma" the m passes on the vowel and the d becomes t.
  const bool endsSonorantWord =
      !phoneme.nextInWord() && bArrayMemberCaseInsensitive(phoneme.word()->text(), kSonorantWords);
  return endsSonorantWord ? Following::Neutral : reached;
}

// Before a vowel only prepositions keep their voice: "bez ojca", but "sad owocowy" has a t.
Voicing VoicingIn(const CWord& word, Following following) {
  if (following == Following::Voiced) return Voicing::Voiced;
  const bool stays = following == Following::Vowel
                         ? bArrayMemberCaseInsensitive(word.text(), kVoicedBeforeVowel)
                         : following == Following::Neutral;
  return stays ? Voicing::AsItIs : Voicing::Voiceless;
}

// Stress is set from left to right, because a word may lose its stress to the one before it.
// Voicing runs from right to left, because a sound depends on what follows it.
class CPolish final : public CDescribedLanguage {
 public:
  explicit CPolish(const LanguageContext& context) : CDescribedLanguage(context, kPolish) {}

 private:
  bool bPronouncable(const CWord& word) const override {
    // This has to come first, since a yes from one of the tests below would settle the matter, and
    // "ę" is itself among the vowel letters.
    if (EqualsFolded(word.text(), "ę")) return false;
    // "w" and "z" are said as they stand only with a word after them. At the end of the utterance
    // the base class decides.
    return (word.next() && bArrayMemberCaseInsensitive(word.text(), kOneLetterPrepositions)) ||
           bArrayMemberCaseInsensitive(word.text(), kHums) ||
           CDescribedLanguage::bPronouncable(word);
  }

  void AssignStress() override {
    bool takenOver = false;
    for (CWord& word : utterance().words()) {
      // The exchange reads the flag and clears it, so it silences one word at most. In "do mnie"
      // the first word sets it and gets the stress, and "mnie" is passed over.
      if (std::exchange(takenOver, false) || word.text().empty()) continue;
      // Tested before TakesOverStress, so a word that keeps its given stress does not claim that
      // of the next word.
      if (HasStress(word) || IsInMainLexicon(word)) continue;
      const Clitic category = CliticCategory(word);
      takenOver = TakesOverStress(word, category);
      if (takenOver || HasOwnStress(word, category)) InsertStress(word);
    }
  }

  // The last sound of a word agrees with what follows, and takes its cluster along: "gwiazd" ends
  // in st, "brat Basi" has a d.
  void ApplyPostlexicalRules() override {
    // Nothing follows the last word, which counts as voiceless: a voiced obstruent at its end
    // loses its voice.
    Following following = Following::Voiceless;
    for (CWord* word = utterance().words().last(); word; word = word->prev()) {
      // `following` is left alone here, so voicing passes through a word without sounds to the
      // word before it.
      if (word->phonemes().empty()) continue;
      if (PausesAfter(*word)) following = Following::Voiceless;
      // A word that may not change still goes through Classify below, so its sounds act on the
      // word before it.
      bool spreading = !word->text().empty() && !IsInMainLexicon(*word);
      for (CPhoneme* one = word->phonemes().last(); one; one = one->prevInWord()) {
        // Once this is false, the rest of the word keeps its sounds. In "gwiazd" the d becomes t,
        // the z before it becomes s, and the vowel ends the run.
        spreading = spreading && kPairs.Apply(VoicingIn(*word, following), one->id);
        // Must come after Apply, because the sound before has to agree with the changed id: the z
        // of "gwiazd" meets a t, no longer a d.
        following = Classify(*one, following);
      }
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(pl_PL, CPolish)
