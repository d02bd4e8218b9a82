// Part-of-speech tagging by the boosted trees of the language data: each tag is scored for a word
// from its neighbours, its first and last letters, its capital and whether it is a number.
#pragma once

#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;

struct TreeTagging {
  uint32_t tags;  // numbered from 16
  uint32_t treesPerTag;
  WordList numberWords;                                  // in the order of CompareFolded
  std::u32string_view accentedCapitals = U"ÀÁÈÉÌÍÒÓÙÚ";  // count as capitals besides A to Z
  uint32_t candidateQuestion = 31;
  bool keepsGivenTags = false;
};

// Gives each word the best tag, or the lowest of equals, also as its lookup tag.
// kResultNoTaggingTree without trees, kResultBadTaggingLeaf for a leaf that is no score.
_eTypeResult TagByTrees(CUtterance& utterance, const CLanguageData& data,
                        const TreeTagging& tagging);

}  // namespace zuv
