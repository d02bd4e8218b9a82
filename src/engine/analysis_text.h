// The texts that the analysis calls return. Each function appends one analysed sentence to `out`.
#pragma once

#include <string>
#include <string_view>

#include "frontend/data/symbol_sets.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

void AppendTokens(std::string& out, const CUtterance& utterance);
// Each word with text and a space; each ASCII digit is spelled as a word with its own space
// ("91" gives "nine one  "), and the sentence ends with one more space, so that two numbers in a
// row stay apart.
void AppendWords(std::string& out, const CUtterance& utterance);
void AppendTaggedWords(std::string& out, const CUtterance& utterance, const CPoSTagSet& tags);
void AppendBreaks(std::string& out, const CUtterance& utterance);

// JSON objects, with a comma before each unless `out` is empty.
void AppendNamedEntities(std::string& out, const CUtterance& utterance);

// Turns "hh ay _ y uw ." into "{hh ay} {y uw}." and `sentenceEnd`.
void AppendBracedWords(std::string& out, std::string_view phonetic, char sentenceEnd);

}  // namespace zuv
