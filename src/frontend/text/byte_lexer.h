// Two ways to tokenize an utterance's sentence without a front end.
#pragma once

#include "frontend/text/lexer_mode.h"
#include "zuv/result.h"

namespace zuv {

class CDFA;
class CUtterance;

// A tokenizer that is all data: a byte automaton whose transitions open, type and fill tokens.
class CLexer {
 public:
  // What a transition emits is this record, big-endian, and then any literal bytes.
  struct Output {
    static constexpr size_t kSize = 7;
    static constexpr int32_t kLiteral = -1;

    bool opensToken;  // otherwise a type retypes the open token, and no type closes it
    uint16_t type;
    int32_t action;  // kLiteral, or how many of the last input bytes are appended, up to 6
  };

  explicit CLexer(const CDFA& automaton) : automaton_(automaton) {}

  // Appends the tokens between T_NONE T_WHITESPACE T_WHITESPACE and T_WHITESPACE T_NONE. A run of
  // bytes without a transition is one T_NONE token.
  _eTypeResult Process(CUtterance& utterance) const;

  // The character-class tokenizer, without language data.
  static _eTypeResult Process(CUtterance& utterance, _eTypeLexerMode mode);

 private:
  const CDFA& automaton_;
};

}  // namespace zuv
