// The French phoneme classes, and syllables: V.CV, VC.CV, V.CCV before an obstruent and a liquid,
// and the consonants after the last vowel stay with it.
#pragma once

#include "frontend/utterance/utterance.h"

namespace zuv::french {

// Bit 0x1000 of a vowel marks its stressed form.
inline constexpr PhonemeClasses kFrenchClasses{.semiVowel = 0x2000,
                                               .vowel = 0x8000,
                                               .consonant = 0x4000,
                                               .primaryStress = 0x9000,
                                               .fricative = 0x4200,
                                               .glide = 0x2000,
                                               .nasal = 0x4100,
                                               .plosive = 0x4400,
                                               .trill = 0x4800};

_eTypeResult SyllabifyFrench(CUtterance& utterance, const PhonemeClasses& classes);

}  // namespace zuv::french
