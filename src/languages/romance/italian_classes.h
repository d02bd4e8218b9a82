// What both Italian classes say about the phoneme set.
#pragma once

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::italian {

inline constexpr PhonemeClasses kClasses{.semiVowel = 0x2000,
                                         .vowel = 0x8000,
                                         .consonant = 0x4000,
                                         .primaryStress = 0x8100,
                                         .r = 0x4103,
                                         .ng = 0x4084,
                                         .nf = 0x4085};

}  // namespace zuv::italian
