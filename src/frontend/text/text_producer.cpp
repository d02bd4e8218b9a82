/*
 * Builds a text one instruction at a time and keeps, for every byte, the index of the token it
 * came from. Begin collects the matched tokens; Run then appends to the text and stretches
 * sources_ to the same length, so that the two stay in step. The caller reads both and calls Clear
 * before the next text, while the tokens stay until the next Begin.
 */
#include "frontend/text/text_producer.h"

#include <algorithm>

#include "frontend/data/language_data.h"

namespace zuv {
namespace {

// Two 16-bit bounds: negative ones count from the end, and an end of 0 is the text's own.
std::string_view Slice(std::string_view text, uint32_t bounds) {
  // Signed, so that a bound reaching back past the start goes negative and is clamped to 0. For
  // "12:30", bounds 0 and -3 give "12", and -2 and 0 give "30".
  const auto size = static_cast<int64_t>(text.size());
  const auto place = [size](int16_t bound) {
    return std::clamp<int64_t>(bound < 0 ? size + bound : bound, 0, size);
  };
  const auto last = static_cast<int16_t>(bounds >> 16);
  const int64_t from = place(static_cast<int16_t>(bounds));
  const int64_t to = last == 0 ? size : place(last);
  return text.substr(std::min(from, to), std::abs(to - from));
}

}  // namespace

void TextProducer::Begin(const _TOKEN_PATTERN& pattern, const TokenLink& at) {
  Clear();
  tokens_.clear();
  for (const TokenLink* link = &at; tokens_.size() < pattern.matchCount; link = link->next) {
    tokens_.push_back(link->token);
  }
}

void TextProducer::Clear() {
  text_.clear();
  sources_.clear();
}

void TextProducer::AppendLiteral(std::string_view text) {
  text_ += text;
  sources_.resize(text_.size(), static_cast<uint8_t>(tokens_.size()));
}

_eTypeResult TextProducer::Run(const PatternInstruction& instruction) {
  using enum PatternOpcode;
  const std::string_view source = tokens_[instruction.source]->text;
  _eTypeResult result = kResultOk;
  switch (instruction.opcode) {
    case TokenLiteral:
    case WordLiteral:
    case WordSpelledLiteral:
    case WordPhonemeLiteral:
      AppendLiteral(image_.literal(instruction));
      break;
    case TokenText:
    case WordText:
    case WordSpelledText:
    case WordHangulText:
      text_ += source;
      break;
    case TokenSlice:
    case WordSlice:
      text_ += Slice(source, instruction.operand);
      break;
    case TokenRewrite:
    case WordRewrite:
      result = Rewrite(source, instruction.operand);
      break;
    case TokenLookup:
    case WordLookup:
      result = LookUp(source, instruction.operand);
      break;
    default:
      break;
  }
  // AppendLiteral has already filled sources_ for its own bytes, so after a literal this changes
  // nothing.
  sources_.resize(text_.size(), instruction.source);
  return result;
}

_eTypeResult TextProducer::Rewrite(std::string_view text, uint32_t operand) {
  if (!automaton_) return kResultOk;
  // Without the flag the low 16 bits are the start state; with it the rewrite goes on from state_,
  // which neither Begin nor Clear resets.
  if ((operand & PatternInstruction::kContinueRewrite) == 0) {
    state_ = static_cast<uint16_t>(operand);
  }
  return automaton_->Rewrite(text, state_, text_);
}

_eTypeResult TextProducer::LookUp(std::string_view text, uint32_t list) {
  if (!lexicon_) return kResultOk;
  if (list >= lexicon_->listCount()) return kResultNoSuchWordList;
  text_ += lexicon_->Lookup(list, text).value_or("");
  return kResultOk;
}

}  // namespace zuv
