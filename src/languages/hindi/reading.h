// The phonemes of Hindi words: spelled, given, found whole in the first lexicon, or read by
// chunks (at apostrophes and where the pronounceability automaton says) from the lexicons or by
// the IT3 letter rules.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::hindi {

// A word without a vowel letter, such as "tv" or "123", is spelled.
void MarkWordsToSpell(CUtterance& utterance);

void ReadWords(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes);

}  // namespace zuv::hindi
