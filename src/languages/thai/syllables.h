// The syllables of a Thai word, from the marks of its dictionary pronunciation: "k a1 . m a2".
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::thai {

// Gives the word at least one syllable. Each name of the pronunciation takes the word's next
// phoneme if that has the name, and is passed over if not; a vowel becomes its syllable's nucleus
// and gives it the tone that ends its name.
void SyllabifyByDictionary(CUtterance& utterance, const CLanguageData& data, CWord& word);

}  // namespace zuv::thai
