// The stored token patterns of a language: the rules that turn runs of typed tokens into other
// tokens and into words. This is the format; frontend/text applies it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/data/pattern_index.h"
#include "utilities/byte_reader.h"

namespace zuv {

// The patterns that begin with one token type: highest context first, then in order of priority.
struct _TOKEN_PATTERN_ENTRY {
  uint32_t firstPattern;
  uint16_t patternCount;
  uint16_t key;
};

struct _TOKEN_PATTERN {
  uint32_t firstType;
  uint32_t firstCondition;
  uint32_t firstInstruction;
  uint8_t matchCount;  // tokens tested, each with one type and one condition
  uint8_t instructionCount;
  uint8_t consumeCount;  // those of them that are replaced
  uint8_t context;       // a SayAsContext
};

// The tests on one token's text. A count of 0 means no test of that kind.
struct _TOKEN_CONDITION {
  uint32_t firstLength;
  uint32_t firstText;
  uint32_t firstFoldedText;
  uint32_t firstDecimal;
  uint16_t lengthCount;
  uint16_t textCount;
  uint16_t foldedTextCount;
  uint16_t decimalCount;
};

struct _TOKEN_CONDITION_LENGTH {
  uint8_t minimum;
  uint8_t maximum;
};

enum class TextMatch : uint8_t { Whole, Prefix, Suffix };

// A list's first entry gives the kind of match for all. Suffixes are stored back to front.
struct _TOKEN_CONDITION_TEXT {
  uint32_t offset;
  uint8_t length;
  uint8_t isRange;  // an upper bound follows the string's NUL
  TextMatch match;
  uint8_t reserved;
};

// A list's first entry says whether it holds values, ranges or lower bounds.
struct _TOKEN_CONDITION_DECIMAL_TEXT {
  uint32_t offset;
  uint8_t length;
  uint8_t upperLength;  // if not 0, an upper bound follows the string's NUL
  uint8_t isAtLeast;
  uint8_t reserved;
};

enum class PatternOpcode : uint8_t {
  // In word generation
  WordLiteral = 0x00,
  WordSpelledLiteral = 0x01,
  WordPhonemeLiteral = 0x02,
  WordText = 0x0b,
  WordSpelledText = 0x0c,
  WordHangulText = 0x0d,
  WordSlice = 0x15,
  WordRewrite = 0x65,
  WordLookup = 0x66,
  WordBreak = 0xc9,
  // In token generation
  TokenNothing = 0x96,
  TokenLiteral = 0x97,
  TokenText = 0x98,
  TokenRewrite = 0x99,
  TokenLookup = 0x9a,
  TokenSlice = 0x9b,
};

struct PatternInstruction {
  static constexpr uint8_t kKeepCollecting = 0x20;          // a flag: emit nothing yet
  static constexpr uint32_t kContinueRewrite = 0x00ff0000;  // operand bits: keep the last state

  uint32_t operand;  // a literal's offset, a start state, two slice bounds or a word list
  uint16_t outputType;
  uint8_t source;  // which of the matched tokens
  PatternOpcode opcode;
  uint8_t flags;
  uint8_t breakCode;
  uint8_t wordTag;
  uint8_t reserved;

  bool keepsCollecting() const { return flags & kKeepCollecting; }
};

enum class PatternPhase { Tokens, Words };

// A checked view of the section's payload, which must outlive it.
class TokenPatternImage {
 public:
  struct Bounds {
    std::string_view lower;
    std::string_view upper;  // equal to `lower` unless the entry is a range
  };

  // Nothing unless every index and offset stays inside the payload.
  static std::optional<TokenPatternImage> Parse(ByteSpan payload);

  // The name of a context id, or null; the id of a name in any case, or 0.
  static const char* GetContext(uint8_t id);
  static uint8_t GetContextID(std::string_view name);

  std::optional<_TOKEN_PATTERN_ENTRY> SearchTokenPatternEntry(PatternPhase phase,
                                                              uint16_t type) const;

  _TOKEN_PATTERN pattern(size_t index) const { return patterns_[index]; }
  const PatternIndex& index() const { return index_; }
  size_t longestPattern() const { return longestPattern_; }

  // The records handed to these must come from this image. They are asked at every pattern
  // tried, so they are defined here.
  Table<uint16_t> types(const _TOKEN_PATTERN& pattern) const {
    return Run(types_, pattern.firstType, pattern.matchCount);
  }
  Table<_TOKEN_CONDITION> conditions(const _TOKEN_PATTERN& pattern) const {
    return Run(conditions_, pattern.firstCondition, pattern.matchCount);
  }
  Table<PatternInstruction> instructions(const _TOKEN_PATTERN& pattern) const {
    return Run(instructions_, pattern.firstInstruction, pattern.instructionCount);
  }
  Table<_TOKEN_CONDITION_LENGTH> lengths(const _TOKEN_CONDITION& condition) const {
    return Run(lengths_, condition.firstLength, condition.lengthCount);
  }
  Table<_TOKEN_CONDITION_TEXT> texts(const _TOKEN_CONDITION& condition) const {
    return Run(texts_, condition.firstText, condition.textCount);
  }
  Table<_TOKEN_CONDITION_TEXT> foldedTexts(const _TOKEN_CONDITION& condition) const {
    return Run(foldedTexts_, condition.firstFoldedText, condition.foldedTextCount);
  }
  Table<_TOKEN_CONDITION_DECIMAL_TEXT> decimals(const _TOKEN_CONDITION& condition) const {
    return Run(decimals_, condition.firstDecimal, condition.decimalCount);
  }
  Bounds bounds(const _TOKEN_CONDITION_TEXT& entry) const {
    const std::string_view lower = pool_.substr(entry.offset, entry.length);
    return {lower, entry.isRange ? std::string_view(lower.data() + lower.size() + 1) : lower};
  }
  Bounds bounds(const _TOKEN_CONDITION_DECIMAL_TEXT& entry) const {
    const std::string_view lower = pool_.substr(entry.offset, entry.length);
    if (entry.upperLength == 0) return {lower, lower};
    return {lower, pool_.substr(size_t{entry.offset} + entry.length + 1, entry.upperLength)};
  }
  std::string_view literal(const PatternInstruction& instruction) const;

 private:
  bool IsSound() const;
  bool IsSound(const _TOKEN_PATTERN& pattern) const;
  bool IsSound(const _TOKEN_CONDITION& condition) const;
  bool IsSound(const _TOKEN_CONDITION_TEXT& entry) const;
  bool IsSound(const _TOKEN_CONDITION_DECIMAL_TEXT& entry) const;
  bool IsSound(const PatternInstruction& instruction) const;
  bool HoldsString(uint64_t offset, size_t length) const;
  template <typename T>
  static Table<T> Run(const Table<T>& table, size_t first, size_t count) {
    return count == 0 ? Table<T>() : table.slice(first, count);
  }
  static std::optional<size_t> SearchEntry(const Table<_TOKEN_PATTERN_ENTRY>& entries,
                                           uint16_t type);
  void BuildIndex();
  void IndexEntries(PatternPhase phase);

  Table<_TOKEN_PATTERN_ENTRY> tokenEntries_;
  Table<_TOKEN_PATTERN_ENTRY> wordEntries_;
  Table<_TOKEN_PATTERN> patterns_;
  Table<PatternInstruction> instructions_;
  Table<_TOKEN_CONDITION> conditions_;
  Table<_TOKEN_CONDITION_DECIMAL_TEXT> decimals_;
  Table<_TOKEN_CONDITION_TEXT> foldedTexts_;
  Table<_TOKEN_CONDITION_TEXT> texts_;
  Table<_TOKEN_CONDITION_LENGTH> lengths_;
  Table<uint16_t> types_;
  std::string_view pool_;
  PatternIndex index_;
  size_t longestPattern_ = 0;
};

}  // namespace zuv
