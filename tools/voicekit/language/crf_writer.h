// Compiles the weights of the phrase-break CRF (CPBCRF).
#pragma once

#include "voicekit/language/sources.h"

namespace zuv::voicekit {

// The labels are 0, 1 and 2: no break, a short and a long one. A line is a name and its factors,
// those of the first pass and then those of the second. What is left out is all 1.
//
//     previous     1 1 1 0  1 1 1 0    for each label of the word before, and for "outside"
//     transitions  ...                 for each label of the word before, a row of three
//     z<NNG><JKS>  1 4 1  1 4 1        a feature, with a factor for each label
//
// In a feature's key, angle brackets hold a tag or a byte such as 0x20. A mistake throws
// std::runtime_error.
Bytes CompilePhraseBreakCrf(std::string_view text, const Symbols& symbols);

}  // namespace zuv::voicekit
