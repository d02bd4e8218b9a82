// The tokenizer: cuts the utterance's sentence into typed tokens.
#pragma once

#include "frontend/text/lexer_mode.h"
#include "zuv/result.h"

namespace zuv {

class CLanguageData;
class CUtterance;
class CWord;

class CLexer_1 {
 public:
  explicit CLexer_1(CUtterance& utterance) : utterance_(utterance) {}

  void SetMode(_eTypeLexerMode mode) { mode_ = mode; }
  _eTypeLexerMode mode() const { return mode_; }

  // Lets the tokenizer use the notation and rewrite trees of `data`, which must stay until
  // Finalize. It works without, too.
  void Initialize(const CLanguageData& data) { data_ = &data; }
  void Finalize() { data_ = nullptr; }

  // Appends the tokens of the sentence between two frames, T_NONE T_WHITESPACE T_WHITESPACE and its
  // mirror image, so that patterns can look past either end. Origins count from the sentence.
  _eTypeResult Process();

  // Copies what the word-notation trees know onto the words from `first` on. The result is that of
  // the last search, and finding nothing is the usual one.
  _eTypeResult SearchNotations(CWord* first) const;

 private:
  CUtterance& utterance_;
  const CLanguageData* data_ = nullptr;
  _eTypeLexerMode mode_ = kLexerAllLetters;
};

}  // namespace zuv
