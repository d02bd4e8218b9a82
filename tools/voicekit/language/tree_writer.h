// Compiles rules into a decision tree over texts and numbers.
#pragma once

#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

// A rule is a line of conditions on numbered questions, an arrow and a leaf:
//
//     0=PoS 1=0 4=the|The|an 31=2 -> 1.0
//     0=SPB 20=3..5 4="7"         -> "any text"
//
// A value is a number, a range of numbers, or a text without blanks, in quotes if it could be taken
// for one of the others. A question has values of one kind, and its ranges must not overlap. A leaf
// is a score (with a decimal point), several scores between commas ("1.0,0.5"), one byte (a whole
// number) or a text in quotes.
//
// Of the rules that fit, the one that tests the lowest question in which they differ wins. A
// mistake throws std::runtime_error.
Bytes CompileDecisionTree(std::string_view rules);

// The same for a tree whose texts are single characters (CDecisionTreeUTF32). "" stands for the end
// of the text and U+20 for a blank. Its leaves get a terminating NUL.
//
//     0=p|P 1=h -> "2/f"
Bytes CompileCharacterTree(std::string_view rules);

}  // namespace zuv::voicekit
