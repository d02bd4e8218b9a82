// The right side of a pattern: what it makes of one row of tokens.
#pragma once

#include <set>

#include "voicekit/text/automaton_source.h"
#include "voicekit/text/pattern_matches.h"

namespace zuv::voicekit {

// What the names in an output can refer to.
struct OutputNames {
  const Vocabulary& vocabulary;
  AutomatonSource& automaton;
  const std::vector<std::string>& wordLists;
  std::set<std::string> captures;  // of all rows of the pattern
};

// Reads to the end of the statement.
Pattern ReadOutputs(Statement& in, PatternPhase phase, const TokenRow& row, OutputNames& names);

}  // namespace zuv::voicekit
