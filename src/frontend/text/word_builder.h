// What a word builder, the default one or a language's own, is told about a produced text.
#pragma once

#include <span>
#include <string_view>

#include "frontend/utterance/units.h"

namespace zuv {

struct _sTypeParameterForAddNewWords {
  std::string_view text;
  // For each byte of the text, the index of the token it came from. Literal text has an index
  // beyond the tokens, and so have bytes beyond this table, as when a language changes the text.
  std::span<const uint8_t> sources;
  std::span<const CToken* const> tokens;  // all that the pattern matched; at least one
  size_t consumeCount = 0;
  Break breakAfter = Break::Undecided;  // for the last word
  uint32_t breakTime = 0;
  G2PKind kind = G2PKind::Ordinary;
  uint8_t tag = 0;  // 0 leaves the words untagged
  uint16_t lidType = 0;

  const CToken& firstToken() const { return *tokens.front(); }
};

// Links `word` to the markup around `token`, and copies its prosody, emotion, voice and phonemes.
void ApplyMarkup(CWord& word, const CToken& token);

}  // namespace zuv
