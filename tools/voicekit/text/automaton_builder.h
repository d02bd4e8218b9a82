// Turns ordered rewriting rules into a byte automaton that never backs up.
//
// A rule may read several bytes, and an earlier rule holds over a later one. While it is open which
// rule holds, the automaton keeps the bytes read in its state and emits nothing.
#pragma once

#include <bitset>
#include <map>

#include "voicekit/text/statement.h"

namespace zuv::voicekit {

struct AutomatonRule {
  Interval remaining;  // the bytes still to be read, the rule's own included
  std::vector<std::bitset<256>> input;
  std::vector<std::optional<std::string>> output;  // nothing stands for the bytes read
  size_t next = 0;
};

struct AutomatonState {
  std::vector<AutomatonRule> rules;  // without any, the state ends the walk
};

// State i of the image is states[i]; further ones follow them.
Bytes BuildAutomaton(const std::vector<AutomatonState>& states);

}  // namespace zuv::voicekit
