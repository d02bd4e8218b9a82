// Sets up an utterance for the tokenizer and the normaliser, without a front end around them.
#pragma once

#include <string>

#include "frontend/utterance/utterance.h"

namespace zuv::test {

// All of a text, plain or SSML, as one sentence.
struct SentenceOf {
  explicit SentenceOf(std::string input);

  std::string text;
  CUtterance utterance;
};

// LATIN(ab) COMMA(,): the tokens with text, or all of them.
std::string PrintTokens(const UnitList<CToken>& tokens, bool withFrame = false);

}  // namespace zuv::test
