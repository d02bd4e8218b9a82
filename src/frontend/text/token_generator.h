// The first phase of normalising: rewrites the token list with the token patterns, pass after pass,
// until a pass changes nothing or there have been as many passes as there were tokens.
//
// Whether a pattern holds depends only on the few tokens that it covers, so a pass looks only at
// the places within reach of what the pass before it changed.
#pragma once

#include <deque>
#include <vector>

#include "frontend/text/text_producer.h"

namespace zuv {

class TokenGenerator {
 public:
  TokenGenerator(TextProducer& producer, const UnitList<CToken>& tokens);
  TokenGenerator(const TokenGenerator&) = delete;
  TokenGenerator& operator=(const TokenGenerator&) = delete;

  // Each pass applies only the leftmost pattern that holds.
  _eTypeResult RewriteLeftmost();
  // Each pass applies patterns from one end to the other.
  _eTypeResult RewriteEverywhere();

  TokenLink* first() const { return head_.next; }

 private:
  struct Edit {
    _eTypeResult result;
    bool changed;
    TokenLink* firstAffected;  // the leftmost place where a pattern may hold now
    TokenLink* after;          // the first link after the new ones
  };

  std::optional<_TOKEN_PATTERN> Search(const TokenLink& at) const;
  Edit Apply(const _TOKEN_PATTERN& pattern, TokenLink& at);
  _eTypeResult GenerateTokens(const _TOKEN_PATTERN& pattern);
  void EmitToken(uint16_t type, size_t consumeCount);
  TokenLink& InsertAfter(TokenLink& place, const CToken& token);

  TextProducer& producer_;
  size_t passLimit_;
  size_t allowance_;  // the memory that may still be spent, in bytes
  TokenLink head_;
  std::deque<TokenLink> links_;
  std::deque<CToken> made_;
};

}  // namespace zuv
