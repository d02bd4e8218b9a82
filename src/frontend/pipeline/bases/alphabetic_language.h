// What the two European base classes share: a word that no lexicon knows and that has no vowel
// letter, such as "BBC", is spelled.
#pragma once

#include "frontend/pipeline/language_dependent.h"

namespace zuv {

class CAlphabeticLanguage : public CLanguageDependent {
 public:
  using CLanguageDependent::CLanguageDependent;

  _eTypeResult PreG2P() override;

 protected:
  // Asked about lower-case letters; by default those of "aeiouy".
  virtual bool bVowelLetter(char32_t letter) const;
  // By default, whether the word has a vowel letter.
  virtual bool bPronouncable(const CWord& word) const;
  virtual void ApplyPostlexicalRules() {}

  // Makes each word ordinary or spelled, unless it is spelled already or its pronunciation given.
  void MarkCharacterReading();
  // Whether the two plain lexicons that decide this know the word under its lookup tag.
  bool IsInLexicons(const CWord& word) const;
};

}  // namespace zuv
