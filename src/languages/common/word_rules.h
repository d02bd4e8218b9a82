// Rules about whole words that several languages have.
#pragma once

#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

// Makes the lexicons give the word's reading with that tag.
inline void SetTags(CWord& word, uint8_t tag) {
  word.posTag = word.lookupTag = word.wordClass = tag;
}

// Takes all stress from the words of the list, whatever their case.
void UnstressWords(CUtterance& utterance, WordList words);

// A word that the normaliser makes of an ending, such as the plural s of an abbreviation.
struct EndingMarker {
  std::string_view text;
  PhonemeId sound;
  std::string_view spelling{};  // added to the text of the stem
};

// Replaces each marker by its sound at the end of the word before. Of two in a row, the second
// stays.
void AbsorbMarkers(CUtterance& utterance, const EndingMarker& marker);

}  // namespace zuv
