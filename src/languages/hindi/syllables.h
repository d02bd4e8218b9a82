// Hindi syllables, grouped by the vowel and consonant classes of the phonemes; the stressed
// syllable of each word, chosen by its syllable count and the weight of its vowels; and the name
// of each word's last syllable when it is a frequent ending such as the postposition "kaa".
#pragma once

#include <string_view>

#include "frontend/utterance/utterance.h"

namespace zuv::hindi {

void BuildSyllables(CUtterance& utterance, const PhonemeClasses& classes);
void MarkStress(CUtterance& utterance);
// Writes the name into the text of the word's last syllable.
void NameEndings(CUtterance& utterance);

// The name of the word's ending: that of its last syllable, or "others".
std::string_view EndingName(const CWord& word);

}  // namespace zuv::hindi
