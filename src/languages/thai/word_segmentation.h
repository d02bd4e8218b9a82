// Thai writes no blanks between words. A dictionary tree tells the words that begin at each
// character, with their classes and pronunciations; the likeliest sequence of classes chooses
// among them, and a stretch that no word covers becomes a word of its own that costs dearly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/decision_tree.h"

namespace zuv::thai {

inline constexpr uint8_t kFirstClassCode = 16;  // the tree writes a class as its index + 16
inline constexpr uint8_t kClassCount = 31;
inline constexpr uint8_t kWordClass = 19;         // NN: a longer word the tree has no class for
inline constexpr uint8_t kCharacterClass = 27;    // RPRE: a single character likewise
inline constexpr uint8_t kForeignWordClass = 10;  // FWA: a word in Latin letters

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
