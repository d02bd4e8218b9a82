// A token pattern as the compiler holds it, and the writer of the section.
#pragma once

#include <memory>

#include "frontend/data/token_pattern_image.h"
#include "voicekit/text/statement.h"

namespace zuv::voicekit {

struct TextList {
  struct Entry {
    std::string text;
    std::string upper;  // of a range; else empty
  };

  TextMatch match = TextMatch::Whole;
  std::vector<Entry> entries;
};

struct TokenTests {
  std::vector<Interval> lengths;
  std::vector<Interval> values;
  TextList exact;
  TextList anyCase;
};

struct PatternItem {
  uint16_t type;
  std::shared_ptr<const TokenTests> tests;  // null for none
};

struct PatternStep {
  PatternInstruction instruction;
  std::optional<std::string> literal;  // its offset becomes the operand
};

struct Pattern {
  PatternPhase phase;
  uint8_t context;
  std::vector<PatternItem> items;
  size_t consumeCount;
  std::vector<PatternStep> steps;
};

// Among the patterns of one context, the order given is the order of priority.
Bytes WriteTokenPatterns(std::vector<Pattern> patterns);

}  // namespace zuv::voicekit
