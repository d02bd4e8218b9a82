/*
 * Answers letter questions from the description's table and word questions from word lexicon 0 of
 * the language data, by exact match.
 */
#include "languages/common/described_language.h"

#include "frontend/data/language_data.h"

namespace zuv {

bool CDescribedLanguage::bVowelLetter(char32_t letter) const {
  return description_.vowelLetters.find(letter) != std::u32string_view::npos;
}

bool CDescribedLanguage::IsInMainLexicon(const CWord& word) const {
  return data().plainWordLexicon(0).Lookup(word.text(), word.lookupTag).has_value();
}

}  // namespace zuv
