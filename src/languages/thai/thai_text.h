// What Thai text needs before its tokens become words, and the names of the Latin-script words
// inside it.
#pragma once

#include <string>
#include <string_view>

#include "frontend/utterance/utterance.h"

namespace zuv::thai {

// The Thai digits ๐ to ๙ as ASCII ones.
std::string WithAsciiDigits(std::string_view text);

// "1,234,567" becomes one number token "1234567"; "1234,567" and "12,34" stay as they are.
void CombineCommaSeparatedNumerals(CUtterance& utterance);

// The phoneme names of an English pronunciation as the Thai phoneme set has them, where a
// consonant that ends its syllable or stands before another carries '_': "th a1 n" becomes
// "th_ a1 n_", while an h before a stress digit is a vowel's: "k ah0" becomes "k_ ah0".
std::string ThaiPhoneNames(std::string_view english);

}  // namespace zuv::thai
