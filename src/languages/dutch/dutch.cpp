// The Dutch of the Netherlands: one stress in each longer word, and a weak "het".
#include "frontend/pipeline/bases/stress.h"
#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/dutch/phonemes.h"
#include "languages/factory.h"

namespace zuv {
namespace {

using namespace dutch;

constexpr LanguageDescription kDutch{
    .lexerMode = kLexerDutch, .classes = kOneStressClasses, .vowelLetters = U"aeiouyé"};

constexpr EndingMarker kPluralS{.text = "_s", .sound = PHONEME_s, .repeats = true};

// Of several stresses the first stays. Without any, the last syllable but one gets it, or the last
// in a spelled word.
void FixStress(CWord& word) {
  if (word.syllables().size() < 2) return;
  bool stressed = false;
  for (CSyllable& syllable : word.syllables()) {
    if (syllable.stress == kUnstressed) continue;
    if (stressed) SetStress(syllable, kUnstressed);
    stressed = true;
  }
  if (stressed) return;
  CSyllable& last = *word.syllables().last();
  SetStress(word.kind == G2PKind::Spelled ? last : *last.prevSibling(), kPrimaryStress);
}

// Inside a phrase "het" is said "'t".
void ModifyHet(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    if (word.text() != "het" || word.phonemes().size() < 2) continue;
    if (!word.prev() || PausesAfter(*word.prev())) continue;
    CPhoneme& vowel = *word.phonemes().first()->next();
    vowel.id = PHONEME_ax;
    SetStress(vowel, kUnstressed);
    utterance.DeletePhoneme(*word.phonemes().first());
  }
}

class CDutch final : public CDescribedLanguage {
 public:
  explicit CDutch(const LanguageContext& context) : CDescribedLanguage(context, kDutch) {}

  _eTypeResult PostG2P() override {
    AbsorbMarkers(utterance(), kPluralS);
    return kResultOk;
  }

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    ModifyHet(utterance());
    return kResultOk;
  }

 private:
  // Both glides take a consonant along into their syllable: "ra.dio", "a.qua".
  bool bYod(PhonemeId id) const override { return id == PHONEME_j || id == PHONEME_w; }

  void AssignStress() override {
    for (CWord& word : utterance().words()) FixStress(word);
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(nl_NL, CDutch)
