// Czech: stress on the first syllable, syllabic l and r, and voicing that spreads to the left.
#include "frontend/pipeline/bases/stress.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"
#include "languages/slavic/czechoslovak.h"

namespace zuv {
namespace {

using namespace czechoslovak;

constexpr LanguageDescription kCzech{.lexerMode = kLexerCzech,
                                     .classes = kClasses,
                                     .vowelLetters = U"aeiouyáéěíóúůý",
                                     .yod = PHONEME_YOD};

constexpr std::string_view kPrepositions[] = {"bez", "do",   "na",   "nad", "o", "od", "po", "pod",
                                              "pro", "před", "přes", "při", "u", "ve", "za", "ze"};
constexpr std::string_view kClitics[] = {
    "li",    "se",  "si",   "sis", "ses",    "jsem",  "jsi",   "jsme", "jste", "jsou", "bych",
    "bysem", "bys", "bysi", "by",  "bychom", "bysme", "byste", "mě",   "mi",   "tě",   "ti",
    "ho",    "jej", "něj",  "mu",  "ji",     "jí",    "ni",    "ní",   "ně",   "a",    "i"};
constexpr std::string_view kDemonstratives[] = {"ten", "ta", "to", "tu", "té", "tou", "ti", "ty"};

bool IsSyllabicLiquid(PhonemeId id) { return id == PHONEME_il || id == PHONEME_ir; }
bool bRealVowel(const CPhoneme* phoneme) { return phoneme && kClasses.bVowel(phoneme->id); }
bool bSonorant(PhonemeId id) { return id >= PHONEME_m && id <= PHONEME_w && id != PHONEME_rz; }

bool IsPreposition(const CWord* word) {
  return word && bArrayMemberCaseInsensitive(word->text(), kPrepositions);
}

// A preposition and a short word have one stress between them: "NA stole", but "na UNiverzitě".
bool IsUnstressed(const CWord& word) {
  const auto isLong = [](const CWord* one) {
    return one && one->syllables().size() > kLongestLeaningWord;
  };
  return (IsPreposition(&word) && isLong(word.next())) ||
         (IsPreposition(word.prev()) && !isLong(&word)) ||
         bArrayMemberCaseInsensitive(word.text(), kClitics) ||
         (PausesAfter(word) && bArrayMemberCaseInsensitive(word.text(), kDemonstratives));
}

// Shares a syllable out between its neighbours in the word: the phonemes from `cut` on go to the
// one after, the others to the one before. A sole neighbour takes all.
void Dissolve(CUtterance& utterance, CSyllable& syllable, const CPhoneme* cut) {
  CSyllable* before = syllable.prevSibling();
  CSyllable* after = syllable.nextSibling();
  const Children<CPhoneme>& left = syllable.phonemes();
  while (before && !left.empty() && (!after || left.first() != cut)) {
    utterance.AppendToSyllable(*before, *left.first());
  }
  while (after && !left.empty()) utterance.PrependToSyllable(*after, *left.last());
  if (!before && after && syllable.stress != kUnstressed) SetStress(*after, syllable.stress);
  utterance.DeleteSyllable(syllable);
}

// Beside a vowel of its word a liquid is a plain consonant: "bratr", but "bratra".
void FixSyllabicSonorants(CUtterance& utterance) {
  for (CPhoneme& liquid : utterance.phonemes()) {
    if (!IsSyllabicLiquid(liquid.id)) continue;
    const bool beforeVowel = bRealVowel(liquid.nextInWord());
    if (!beforeVowel && !bRealVowel(liquid.prevInWord())) continue;
    liquid.id = liquid.id == PHONEME_il ? PHONEME_l : PHONEME_r;
    liquid.stress = kUnstressed;
    CSyllable* syllable = liquid.syllable();
    if (!syllable || syllable->nucleus != &liquid) continue;
    Dissolve(utterance, *syllable, beforeVowel ? &liquid : liquid.nextSibling());
  }
}

// What `phoneme` does to the sound before it. Sonorants and v pass on what has `reached` them.
Voicing VoicingBefore(const CPhoneme& phoneme, Voicing reached) {
  if (SpreadsVoice(phoneme.id) || phoneme.id == PHONEME_rz) return Voicing::Voiced;
  if (kPairs.IsVoiceless(phoneme.id)) return Voicing::Voiceless;
  if (!bRealVowel(&phoneme)) return reached;
  // A vowel that opens its syllable begins with a glottal stop.
  return phoneme.prevSibling() ? Voicing::AsItIs : Voicing::Voiceless;
}

class CCzech final : public CDescribedLanguage {
 public:
  explicit CCzech(const LanguageContext& context) : CDescribedLanguage(context, kCzech) {}

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    FixSyllabicSonorants(utterance());
    AssimilateVoicing();
    return kResultOk;
  }

 private:
  bool bPronouncable(const CWord& word) const override {
    return CDescribedLanguage::bPronouncable(word) || IsSaidWithoutVowel(word, U"lr");
  }

  bool bSyllableNucleus(PhonemeId id) const override {
    return classes().bVowel(id) || IsSyllabicLiquid(id);
  }

  // A t before s stays with the consonant before it: "student.ský".
  bool bSylBoundary(const SyllableContext& at) const override {
    if (!at.isNucleus && at.next1 == PHONEME_t && at.next2 == PHONEME_s) return false;
    return CDescribedLanguage::bSylBoundary(at);
  }

  void AssignStress() override {
    for (CWord& word : utterance().words()) {
      if (word.syllables().empty() || HasStress(word) || IsInMainLexicon(word)) continue;
      if (!IsUnstressed(word)) SetStress(*word.syllables().first(), kPrimaryStress);
    }
  }

  // The last sound of a word agrees with what follows, and takes its cluster along, across
  // sonorants too: "hvozd" ends in st, "pes běží" has a z.
  void AssimilateVoicing() {
    Voicing voicing = Voicing::Voiceless;
    bool spreading = false;
    for (CWord* word = utterance().words().last(); word; word = word->prev()) {
      if (word->phonemes().empty()) continue;
      if (PausesAfter(*word)) voicing = Voicing::Voiceless;
      const bool mayChange = !IsInMainLexicon(*word);
      for (CPhoneme* one = word->phonemes().last(); one; one = one->prevInWord()) {
        if (mayChange && (spreading || !one->nextInWord())) {
          spreading = kPairs.Apply(voicing, one->id) || (spreading && bSonorant(one->id));
        }
        voicing = VoicingBefore(*one, voicing);
      }
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(cs_CZ, CCzech)
