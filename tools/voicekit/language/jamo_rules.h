// Compiles the context rules of the Korean pronunciation into the table that CG2PRules reads.
#pragma once

#include <string_view>

#include "voicekit/language/sources.h"

namespace zuv::voicekit {

// A rule is a line of its set's name, the letter codes it looks at, an arrow and what they sound
// like, then perhaps its action (10000 unless given) and the tags that each code must have:
//
//     CC 14 -> N4                  # 국물: the final ㄱ before ㄴ is said ㅇ
//     CSC 1~4 -> N~4 10001 @* p *
//
// The codes are those of HangulLetterCodes, with "~" for a blank between words, "^" for one where
// the words pause, and "-" for an output of none. "*" is any tag. Rules for the same codes keep
// their order.
Bytes CompileJamoRules(std::string_view rules, const Symbols& symbols);

}  // namespace zuv::voicekit
