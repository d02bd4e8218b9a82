// The phonemes and syllables of Vietnamese sentences: native words syllable by syllable, each with
// the tone that its vowel's name ends in; English words by an English reading and the syllables
// of Latin-script words.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::vietnamese {

// Reads every word of the sentence. A word that nothing can read stays without phonemes.
void ReadWords(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes);

}  // namespace zuv::vietnamese
