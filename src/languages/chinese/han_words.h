// Han text cut into words. A dictionary stored as a decision tree over the next ten characters
// names the longest word that starts there, with its readings: each a tag and a score, all with
// one pronunciation. Asked again with the window shortened below that length, it names the next
// shorter word, so every word that starts at a character becomes a candidate; the best path by
// tag transitions picks the words. "中华人民共和国" offers 中华, 中, 华人 ... and keeps one cut.
#pragma once

#include <span>
#include <string_view>

#include "frontend/pipeline/word_lattice.h"
#include "frontend/text/word_builder.h"

namespace zuv {

class CLanguageData;

// A reading of a word that the dictionary lists without one.
struct UnlistedReading {
  uint8_t tag;
  float own;
};

struct HanWordPolicy {
  const TransitionScores& scores;
  uint8_t firstTag;  // of class 0
  // For a word of one character, of two or three, and of four or more.
  UnlistedReading single, short_, long_;
  // First asks the tree of names and idioms, whose words hide the shorter ones inside.
  bool namesAndIdioms = false;
  uint8_t fillerTag = 0;                          // of the places inside a name or idiom
  std::span<const std::string_view> silent = {};  // words that make no word, such as tone marks
};

// The sections of the trees, as indexes of the language data's decision trees.
inline constexpr size_t kHanWordTree = 0;       // 0xd0000001
inline constexpr size_t kNameAndIdiomTree = 7;  // 0xd0000008

// Appends the words of the text, each with its tag, class (tag - first tag) and reading as its
// pronunciation. Characters that no word covers are dropped. kResultRunInvalidUtf8 for text that
// does not decode; a damaged tree's error, with no words added.
_eTypeResult AddHanWords(CUtterance& utterance, const CLanguageData& data,
                         const _sTypeParameterForAddNewWords& parameters,
                         const HanWordPolicy& policy);

}  // namespace zuv
