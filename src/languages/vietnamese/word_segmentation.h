// Vietnamese writes a blank after every syllable, not after every word. A dictionary tree tells
// the words that begin at each syllable and the classes they may have; the likeliest sequence of
// classes chooses among them: "học sinh giỏi" is "học_sinh giỏi".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/decision_tree.h"

namespace zuv::vietnamese {

inline constexpr uint8_t kFirstClassCode = 16;  // the tree writes a class as its index + 16
inline constexpr uint8_t kClassCount = 25;
inline constexpr uint8_t kDefaultClass = 11;  // of words and syllables that the tree lacks

struct SegmentedWord {
  std::string text;  // its syllables in small letters, joined by '_'
  uint8_t wordClass;
};

// The words of a run of syllables between blanks. An error of the tree other than having no
// answer ends it without words, and so does a syllable of 256 bytes or a multiple of that, with
// kResultRunInvalidUtf8.
_eTypeResult SegmentSyllables(const CDecisionTree& dictionary, std::string_view text,
                              std::vector<SegmentedWord>& words);

}  // namespace zuv::vietnamese
