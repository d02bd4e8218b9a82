// The tokenizers that hosts may run without a front end; zuv/lexer.h has the class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/text/lexer_mode.h"
#include "zuv/lexer.h"

namespace zuv {

// What a transition of the byte automaton emits is this record, big-endian, and then any literal
// bytes.
struct LexerOutput {
  static constexpr size_t kSize = 7;
  static constexpr int32_t kLiteral = -1;

  bool opensToken;  // otherwise a type retypes the open token, and no type closes it
  uint16_t type;
  int32_t action;  // kLiteral, or how many of the last input bytes are appended, up to 6
};

}  // namespace zuv
