// Danish, which drops and runs together more of its small words than its neighbours do.
#include <algorithm>
#include <array>
#include <utility>

#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"

namespace zuv {
namespace {

// clang-format off
enum : PhonemeId {
  kStod = 11,  // the creak in "hund": written like a phoneme, after the sound that has it
  kP = 0x4000, kT, kK, kB, kD, kG = 0x4006, kF, kV, kS,
  kM = 0x400B, kN, kR = 0x400E, kL, kJ, kVocalicR = 0x4012,
  kI = 0x8001, kE = 0x8007, kWedge = 0x800D, kSchwa = 0x801A, kOpenSchwa,
};

// The clusters that can open a syllable; the shorter ones end in 0.
using Onset = std::array<PhonemeId, 3>;
constexpr Onset kOnsets[] = {
    {kS, kB}, {kS, kD}, {kS, kG}, {kS, kN}, {kS, kM}, {kS, kV}, {kS, kL}, {kS, kF},
    {kB, kJ}, {kB, kR}, {kB, kL},
    {kD, kV}, {kD, kJ}, {kD, kR},
    {kF, kN}, {kF, kJ}, {kF, kR}, {kF, kL},
    {kP, kJ}, {kP, kR}, {kP, kL},
    {kM, kJ}, {kN, kJ},
    {kT, kJ}, {kT, kV}, {kT, kR},
    {kK, kN}, {kK, kV}, {kK, kJ}, {kK, kR}, {kK, kL},
    {kG, kN}, {kG, kJ}, {kG, kR}, {kG, kL},
    {kV, kVocalicR},
    {kS, kB, kJ}, {kS, kB, kR}, {kS, kB, kL},
    {kS, kD, kJ}, {kS, kD, kR},
    {kS, kG, kV}, {kS, kG, kJ}, {kS, kG, kR}};
// clang-format on

constexpr LanguageDescription kDanish{.lexerMode = kLexerDanish,
                                      .classes = kOneStressClasses,
                                      .vowelLetters = U"aeiouyåæèéøü",
                                      .yod = kJ};

// The tags that choose among the lexicon's readings.
enum : uint8_t { kPronounTag = 2, kVerbTag = 3, kReducedTag = 4, kElidedTag = 68 };

using WordPair = std::pair<std::string_view, std::string_view>;
constexpr WordPair kReductionPairs[] = {{"for", "at"}, {"med", "at"},    {"ved", "at"},
                                        {"til", "at"}, {"prøver", "at"}, {"der", "er"},
                                        {"det", "er"}, {"jeg", "er"},    {"du", "er"}};

constexpr std::string_view kUnstressedWords[] = {
    "er",    "at",     "i",     "og",     "det",    "jeg",   "en",     "på",   "til",   "der",
    "du",    "for",    "har",   "af",     "den",    "de",    "ikke",   "med",  "et",    "vi",
    "kan",   "fra",    "som",   "om",     "så",     "han",   "dem",    "men",  "skal",  "var",
    "vil",   "over",   "vores", "man",    "når",    "mig",   "hvad",   "min",  "ved",   "eller",
    "deres", "din",    "være",  "hvis",   "sig",    "hvor",  "blev",   "også", "dig",   "hun",
    "efter", "bliver", "må",    "kunne",  "bør",    "havde", "da",     "hans", "have",  "jo",
    "ville", "ham",    "os",    "skulle", "blevet", "sin",   "mit",    "dog",  "blive", "jeres",
    "været", "dit",    "mine",  "dine",   "end",    "nok",   "hendes", "hos"};

// The first of these gives way to the second: in the one pair whatever the stress, in the others
// only before an unstressed vowel.
using VowelPair = std::pair<PhonemeId, PhonemeId>;
constexpr VowelPair kAlwaysContracted{kSchwa, kWedge};
constexpr VowelPair kContractedIfWeak[] = {{kOpenSchwa, kOpenSchwa}, {kE, kI}, {kE, kWedge}};

bool AlwaysContracts(const CPhoneme& first, const CPhoneme& second) {
  return VowelPair(first.id, second.id) == kAlwaysContracted &&
         first.word()->syllables().size() > 1;
}

bool ContractsWeakly(const CPhoneme& first, const CPhoneme& second) {
  if (std::ranges::count(kContractedIfWeak, VowelPair(first.id, second.id)) == 0) return false;
  const uint32_t syllables = second.word()->syllables().size();
  return second.stress == kUnstressed &&
         (first.word() == second.word() ? syllables > 1 : syllables == 2);
}

class CDanish final : public CDescribedLanguage {
 public:
  explicit CDanish(const LanguageContext& context) : CDescribedLanguage(context, kDanish) {}

  _eTypeResult PreG2P() override {
    MarkCharacterReading();
    MarkReductions();
    GuessPostags();
    return kResultOk;
  }

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    ContractVowels();
    return kResultOk;
  }

 private:
  void ApplyPostlexicalRules() override { ExecuteElisions(); }
  void AssignStress() override { UnstressWords(utterance(), kUnstressedWords); }

  // The next syllable gets the longest onset there is, but never the stød.
  bool bSylBoundary(const SyllableContext& at) const override {
    if (at.nucleiLeft == 0 || !at.syllableHasNucleus) return false;
    Onset cluster{};
    size_t size = 0;
    for (const CPhoneme* p = at.phoneme.next(); !bSyllableNucleus(p->id); p = p->next()) {
      if (p->id == kStod || size == cluster.size()) return false;
      cluster[size++] = p->id;
    }
    return size < 2 || std::ranges::count(kOnsets, cluster) > 0;
  }

  void MarkReductions() {
    for (CWord& word : utterance().words()) {
      CWord* next = word.next();
      if (!next || std::ranges::count(kReductionPairs, WordPair(word.text(), next->text())) == 0) {
        continue;
      }
      SetTags(word, kReducedTag);
      SetTags(*next, next->text() == "er" ? kElidedTag : kReducedTag);
    }
  }

  // "sig" is "say!" where it opens a phrase, and elsewhere "oneself".
  void GuessPostags() {
    for (CWord& word : utterance().words()) {
      if (word.text() != "sig") continue;
      SetTags(word, !word.prev() || PausesAfter(*word.prev()) ? kVerbTag : kPronounTag);
    }
  }

  // In "det er godt" all that is left of "er" is in the reduced reading of "det".
  void ExecuteElisions() {
    for (CWord& word : utterance().words()) {
      if (word.posTag == kElidedTag && word.prev() && word.next()) utterance().DeleteWord(word);
    }
  }

  void ContractVowels() {
    CPhoneme* first = utterance().phonemes().first();
    while (first && first->next()) {
      CPhoneme& second = *first->next();
      const bool weak = ContractsWeakly(*first, second);
      if (weak || AlwaysContracts(*first, second)) utterance().RemoveSyllableNucleus(*first);
      first = weak ? second.next() : &second;
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(da_DK, CDanish)
