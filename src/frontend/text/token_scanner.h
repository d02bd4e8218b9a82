// Cuts plain text into tokens by character class: a run of one script, or a single sign. Characters
// are normalised first, so a full-width comma is a T_COMMA with the text ",". Bytes that are not
// UTF-8 are passed over, also inside a token.
#pragma once

#include <string>
#include <string_view>

#include "frontend/markup/token_types.h"
#include "frontend/text/lexer_mode.h"
#include "utilities/char_class.h"

namespace zuv {

struct ScannedToken {
  uint16_t type = T_NONE;
  std::string text;
  size_t end = 0;  // of the bytes it was read from
};

class TokenScanner {
 public:
  TokenScanner(std::string_view text, _eTypeLexerMode mode) : text_(text), mode_(mode) { Seek(0); }

  bool atEnd() const { return position_ == text_.size(); }
  size_t position() const { return position_; }  // of the next token
  void Seek(size_t position);

  // Not at the end.
  ScannedToken Next();

 private:
  uint16_t Read(std::string& out);
  uint16_t ReadSign(std::string& out);
  template <typename Belongs>
  uint16_t ReadRun(std::string& out, TokenType type, Belongs belongs);
  void ReadLatin(std::string& out);
  void ReadHangul(std::string& out);
  char32_t Take();

  std::string_view text_;
  _eTypeLexerMode mode_;
  size_t position_ = 0;
  size_t size_ = 0;           // of the current character
  ClassifiedChar current_{};  // has no class at the end
  size_t takenEnd_ = 0;
};

}  // namespace zuv
