// What nearly every language with syllable stress has to say about itself, as one table.
#pragma once

#include "frontend/pipeline/bases/stress_language.h"

namespace zuv {

// Vowels and consonants, where only a vowel's primary stress is part of its id.
inline constexpr PhonemeClasses kOneStressClasses{
    .vowel = 0x8000, .consonant = 0x4000, .primaryStress = 0x1000};
inline constexpr PhonemeClasses kTwoStressClasses{
    .vowel = 0x8000, .consonant = 0x4000, .primaryStress = 0x1000, .secondaryStress = 0x2000};

struct LanguageDescription {
  _eTypeLexerMode lexerMode;
  PhonemeClasses classes;
  std::u32string_view vowelLetters;  // in lower case
  PhonemeId yod = 0;                 // 0: no glide takes a consonant along into its syllable
};

class CDescribedLanguage : public CLanguageDependent_1 {
 public:
  CDescribedLanguage(const LanguageContext& context, const LanguageDescription& description)
      : CLanguageDependent_1(context, description.lexerMode), description_(description) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(description_.classes); }

 protected:
  bool bVowelLetter(char32_t letter) const override;
  bool bYod(PhonemeId id) const override { return id != 0 && id == description_.yod; }

  // Under its lookup tag. That lexicon holds the exceptions, so rules leave its words alone.
  bool IsInMainLexicon(const CWord& word) const;

 private:
  LanguageDescription description_;
};

}  // namespace zuv
