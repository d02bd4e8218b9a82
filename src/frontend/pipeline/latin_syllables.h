// The syllables of a Latin-script word (an English word or letter) inside text of another script.
// The grouping looks only at the phoneme classes; what the vowels' stress byte holds is the
// language's, since tone languages keep a tone there: "9" may stand where a tone would.
#pragma once

#include <array>

#include "frontend/utterance/utterance.h"

namespace zuv {

// The stress byte that a vowel gets for each of its stress levels (none, primary, secondary).
using LatinVowelMarks = std::array<uint8_t, 3>;

inline constexpr LatinVowelMarks kLatinStressLevels{0, 1, 2};
inline constexpr LatinVowelMarks kLatinToneMarks{'7', '8', '9'};  // Mandarin
inline constexpr LatinVowelMarks kLatinUniformTone{'9', '9', '9'};
inline constexpr LatinVowelMarks kLatinNoStress{0, 0, 0};

// Marks the vowels (length, and the stress byte of `marks`), then groups the phonemes: one
// consonant between vowels opens the next syllable ("ro.bot"), of a longer run only the last, with
// a following semivowel ("sis.ter", "ac.cjent"); consonants before the first vowel and after the
// last stay with it, and ng never opens a syllable after a vowel ("sing.er"). A word without
// phonemes gets no syllables.
void SyllabifyLatinWord(CUtterance& utterance, CWord& word, const PhonemeClasses& classes,
                        const LatinVowelMarks& marks);

}  // namespace zuv
