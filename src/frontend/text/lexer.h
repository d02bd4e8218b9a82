// The tokenizer: cuts the utterance's sentence into typed tokens.
#pragma once

#include "frontend/text/lexer_mode.h"
#include "frontend/text/notation_trees.h"
#include "zuv/result.h"

namespace zuv {

class CUtterance;
struct SentenceSpan;

class CLexer_1 {
 public:
  explicit CLexer_1(CUtterance& utterance) : utterance_(utterance) {}

  void SetMode(_eTypeLexerMode mode) { mode_ = mode; }
  _eTypeLexerMode mode() const { return mode_; }

  // Lets the tokenizer use the notation and rewrite trees of `data`, which must stay as they are
  // until the next call or Finalize. It works without, too.
  void Initialize(const CLanguageData& data) noexcept { trees_ = NotationTrees(data); }
  void Finalize() { trees_ = {}; }

  // Appends the tokens of the sentence between two frames, T_NONE T_WHITESPACE T_WHITESPACE and its
  // mirror image, so that patterns can look past either end. Origins count from the sentence.
  _eTypeResult Process();

  // Copies what the word-notation trees know onto the words from `first` on. The result is that of
  // the last search, and finding nothing is the usual one.
  _eTypeResult SearchNotations(CWord* first) const { return trees_.SearchNotations(first); }

 private:
  void ReadSsml(const SentenceSpan& span);
  void ReadPhonemeElement(const SentenceSpan& span);
  void ReadAlias(const SentenceSpan& span, std::string_view alias);
  void ReadText(size_t begin, size_t length, const CSSMLToken* ssml);
  void ReadSubstitute(std::string_view text, const _T_Origin& origin, const CSSMLToken* ssml);
  void TakeNotation(const InlineNotation& notation, size_t begin, const CSSMLToken* ssml);
  void Emit(uint16_t type, std::string text, const _T_Origin& origin, const CSSMLToken* ssml);
  _T_Origin OriginOf(size_t begin, size_t length) const;

  CUtterance& utterance_;
  NotationTrees trees_;
  _eTypeLexerMode mode_ = kLexerAllLetters;
};

}  // namespace zuv
