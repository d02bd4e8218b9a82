// Finds the token pattern that applies at a token.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/data/token_pattern_image.h"
#include "frontend/utterance/units.h"

namespace zuv {

// A place in the list that the patterns work on. The list is edited without copying its tokens.
struct TokenLink {
  const CToken* token = nullptr;
  TokenLink* prev = nullptr;
  TokenLink* next = nullptr;
  bool removed = false;
  size_t dueInPass = 0;  // the last pass that has to look at it
};

// The first pattern that holds from `at` on. Those written for the say-as elements around the token
// come first, from the innermost outward, and the general ones last.
std::optional<_TOKEN_PATTERN> SearchTokenPattern(const TokenPatternImage& image, PatternPhase phase,
                                                 const TokenLink& at);

bool CheckTokenCondition(const TokenPatternImage& image, const _TOKEN_CONDITION& condition,
                         std::string_view text);

}  // namespace zuv
