// Runs the instructions that make text from a pattern's tokens, which both phases share.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frontend/text/pattern_matcher.h"
#include "zuv/result.h"

namespace zuv {

class CDFA;
class CLexicon;

class TextProducer {
 public:
  TextProducer(const TokenPatternImage& image, const CDFA* automaton, const CLexicon* lexicon)
      : image_(image), automaton_(automaton), lexicon_(lexicon) {}

  const TokenPatternImage& image() const { return image_; }

  // Starts on a pattern that holds at `at`.
  void Begin(const _TOKEN_PATTERN& pattern, const TokenLink& at);

  // Appends the text of an instruction of either phase; nothing for one that makes none.
  _eTypeResult Run(const PatternInstruction& instruction);
  void AppendLiteral(std::string_view text);
  void Clear();

  std::span<const CToken* const> tokens() const { return tokens_; }
  const std::string& text() const { return text_; }
  // For each byte, the index of its token; that of literal text is tokens().size().
  std::span<const uint8_t> sources() const { return sources_; }

 private:
  _eTypeResult Rewrite(std::string_view text, uint32_t operand);
  _eTypeResult LookUp(std::string_view text, uint32_t list);

  const TokenPatternImage& image_;
  const CDFA* automaton_;
  const CLexicon* lexicon_;
  uint16_t state_ = 0;  // where the last rewrite ended
  std::vector<const CToken*> tokens_;
  std::string text_;
  std::vector<uint8_t> sources_;
};

}  // namespace zuv
