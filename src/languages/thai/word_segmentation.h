// Thai writes no blanks between words. A dictionary tree tells the words that begin at each
// character, with their classes and pronunciations; the likeliest sequence of classes chooses
// among them, and a stretch that no word covers becomes a word of its own that costs dearly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/decision_tree.h"
#include "languages/thai/tags.h"

namespace zuv::thai {

// A word's class is the index of its tag, which the tree writes.
inline constexpr uint8_t kFirstClassCode = PoSTag_BEGIN;
inline constexpr uint8_t kClassCount = nPoSTags;
inline constexpr uint8_t kWordClass = PoSTag_NN - PoSTag_BEGIN;
inline constexpr uint8_t kCharacterClass = PoSTag_RPRE - PoSTag_BEGIN;

struct SegmentedWord {
  std::string text;
  uint8_t wordClass;
  std::string pronunciation;  // phoneme names, with "." between syllables; empty for a gap
};

// `previousClass` is that of the word before the text in the sentence, if there is one.
// kResultRunInvalidUtf8 for text that does not decode; an error of the tree other than having no
// answer ends it without words.
_eTypeResult SegmentThai(const CDecisionTree& dictionary, std::string_view text,
                         std::optional<uint8_t> previousClass, std::vector<SegmentedWord>& words);

}  // namespace zuv::thai
