// The base of the languages whose words come from lexicons and letter-to-sound rules and whose
// prosody is syllable stress: Dutch, Greek and the Slavic and Nordic ones among others. A subclass
// names its glide and overrides the rules in which it differs.
#pragma once

#include "frontend/pipeline/bases/alphabetic_language.h"
#include "frontend/pipeline/syllable_builder.h"

namespace zuv {

class CLanguageDependent_1 : public CAlphabeticLanguage {
 public:
  using CAlphabeticLanguage::CAlphabeticLanguage;

  // ApplyPostlexicalRules.
  _eTypeResult PostG2P() override;
  _eTypeResult Syllabify() override;
  // TranslateStress, then AssignStress.
  _eTypeResult PostSyllabify() override;
  // Gives each syllable the greatest stress of its phonemes.
  _eTypeResult PreGenerateLabel() override;
  _eTypeResult GenerateLabel() override;

 protected:
  virtual bool bYod(PhonemeId id) const = 0;
  virtual bool bSyllableNucleus(PhonemeId id) const { return classes().bVowel(id); }
  // By default a single consonant, or one before the glide, opens the next syllable (ka.ta, a.kja)
  // and the first of several closes this one (ak.sta).
  virtual bool bSylBoundary(const SyllableContext& at) const;

  // Moves stress out of the ids of vowels and syllabic sonorants, onto phoneme and syllable.
  virtual void TranslateStress();
  virtual void AssignStress() {}
};

}  // namespace zuv
