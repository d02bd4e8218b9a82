// Compiles rules into a model that gives one output for each letter of any script, or one syllable
// mark for each symbol (CCART_G2P and CCART_G2P_A).
#pragma once

#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

enum class ContextModel {
  Letters,       // a CCART_G2P, which ignores case
  ExactLetters,  // a CCART_G2P_A, to be asked with the case of its letters
  Syllables,     // a CCART_G2P_A, for Syllabify
};

// A rule is a line of letters, conditions, an arrow and the output, which may be empty:
//
//     c +1=e|i -> s
//     c|k|q    -> k
//     e +1=~   ->
//     s out-1=b|d|g -> z
//
// "+1" and "-2" ask about the letter that far away, "out-1" about the last output that was not
// empty, and "~" is what lies outside the word. A letter's first rule that fits holds; without one
// it is silent. A mistake throws std::runtime_error.
Bytes CompileContextRules(std::string_view rules, ContextModel model);

}  // namespace zuv::voicekit
