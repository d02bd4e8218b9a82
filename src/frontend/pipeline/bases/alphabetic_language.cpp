/*
 * Decides before pronunciation whether each word is read as a word or letter by letter, through
 * checks that derived languages can override.
 */
#include "frontend/pipeline/bases/alphabetic_language.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "utilities/folding.h"

namespace zuv {

_eTypeResult CAlphabeticLanguage::PreG2P() {
  MarkCharacterReading();
  return kResultOk;
}

bool CAlphabeticLanguage::bVowelLetter(char32_t letter) const {
  return std::u32string_view(U"aeiouy").find(letter) != std::u32string_view::npos;
}

bool CAlphabeticLanguage::bPronouncable(const CWord& word) const {
  // Folding first lets bVowelLetter deal with lower case only, so "A" counts as a vowel letter.
  return std::ranges::any_of(word.characters(), [&](const WordCharacter& character) {
    return bVowelLetter(FoldChar(character.codePoint));
  });
}

void CAlphabeticLanguage::MarkCharacterReading() {
  for (CWord& word : utterance().words()) {
    if (word.kind == G2PKind::Given || word.kind == G2PKind::Spelled) continue;
    // A lexicon entry is enough by itself, so a known word without a vowel letter stays ordinary.
    word.kind = IsInLexicons(word) || bPronouncable(word) ? G2PKind::Ordinary : G2PKind::Spelled;
  }
}

bool CAlphabeticLanguage::IsInLexicons(const CWord& word) const {
  return data().plainLexicon3().Lookup(word.text(), word.lookupTag) ||
         data().plainWordLexicon(0).Lookup(word.text(), word.lookupTag);
}

}  // namespace zuv
