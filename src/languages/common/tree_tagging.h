// Part-of-speech tagging by the trees of the language data: either boosted trees, which score each
// tag for a word from its neighbours, its first and last letters, its capital and whether it is a
// number, or a tree that names the tag of a word outright.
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
  bool smallLettersAsCapitals = false;                   // a to z count too
  uint32_t candidateQuestion = 31;
  bool keepsGivenTags = false;
};

// Gives each word the best tag, or the lowest of equals, also as its lookup tag.
// kResultNoTaggingTree without trees, kResultBadTaggingLeaf for a leaf that is no score.
_eTypeResult TagByTrees(CUtterance& utterance, const CLanguageData& data,
                        const TreeTagging& tagging);

// One leaf of a byte for each word, asked with the word alone; a word that the tree does not know
// gets `unknown`. kResultBadTaggingLeaf for a leaf of another size.
_eTypeResult TagByTreeLookup(CUtterance& utterance, const CLanguageData& data, uint8_t unknown);

// For words that an apostrophe divides ("l'homme"): each part is tagged alone, the first parts in
// the high half of the tag and the last in the low half. Then a second model gives the lookup tag
// from the word's window, its neighbours' tags and its endings.
_eTypeResult TagPartsThenLookupTags(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv
