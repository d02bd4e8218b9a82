// Rules about whole words that several languages have.
#pragma once

#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

// Makes the lexicons give the word's reading with that tag.
inline void SetTags(CWord& word, uint8_t tag) {
  word.posTag = word.lookupTag = word.wordClass = tag;
}

// Whether a short or a long pause follows.
inline bool PausesAfter(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

// Takes all stress from the words of the list, whatever their case.
void UnstressWords(CUtterance& utterance, WordList words);

// A word that the normaliser makes of an ending, such as the plural s of an abbreviation.
struct EndingMarker {
  std::string_view text;
  PhonemeId sound;
  std::string_view spelling{};  // added to the text of the stem
  bool repeats = false;         // else the second of two in a row stays a word
};

// Replaces each marker by its sound at the end of the word before.
void AbsorbMarkers(CUtterance& utterance, const EndingMarker& marker);

}  // namespace zuv
