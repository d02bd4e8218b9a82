// Part-of-speech tagging by the boosted trees of the language data: each tag is scored for a word
// from its neighbours, its first and last letters, its capital and whether it is a number.
#pragma once

#include <span>

#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;

// How a word that begins with a capital answers.
enum class CapitalQuestion : uint8_t {
  LatinOrAccented,  // 1 for A to Z and `accentedCapitals`, else 0
  Ascii,            // 1 for A to Z, 0 for another letter, -1 for a word without characters
  Never,            // always 0
};

struct TreeTagging {
  uint32_t tags;  // numbered from 16
  uint32_t treesPerTag;
  WordList numberWords;                                  // in the order of CompareFolded
  std::u32string_view accentedCapitals = U"ÀÁÈÉÌÍÒÓÙÚ";  // count as capitals besides A to Z
  uint32_t candidateQuestion = 31;
  bool keepsGivenTags = false;
  std::span<const uint32_t> trees{};  // the members of each tag's ensemble, if not all in order
  CapitalQuestion capital = CapitalQuestion::LatinOrAccented;
  std::string_view outside = "";          // a neighbour beyond the sentence
  std::string_view shortSuffix = "";      // an ending longer than the word
  std::string_view emptyWordSuffix = "";  // any ending of a word without characters
  bool lowersAscii = false;  // texts and affixes are asked in small letters, but not `outside`
};

// Gives each word the best tag, or the lowest of equals, also as its lookup tag.
// kResultNoTaggingTree without trees, kResultBadTaggingLeaf for a leaf that is no score.
_eTypeResult TagByTrees(CUtterance& utterance, const CLanguageData& data,
                        const TreeTagging& tagging);

}  // namespace zuv
