// Part-of-speech tagging by the trees of the language data: either boosted trees, which score each
// tag for a word from its neighbours, its first and last letters, its capital and whether it is a
// number, or a tree that names the tag of a word outright.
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

// Members 0 to 19 of each tag's ensemble but 17, which the Turkish and Indonesian trees never ask.
inline constexpr uint32_t kTaggingTreesBut17[] = {0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                  10, 11, 12, 13, 14, 15, 16, 18, 19};

struct TreeTagging {
  uint32_t tags;  // numbered from 16
  uint32_t treesPerTag;
  WordList numberWords;                                  // in the order of CompareFolded
  std::u32string_view accentedCapitals = U"ÀÁÈÉÌÍÒÓÙÚ";  // count as capitals besides A to Z
  bool smallLettersAsCapitals = false;                   // a to z count too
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

// One leaf of a byte for each word, asked with the word alone; a word that the tree does not know
// gets `unknown`. kResultBadTaggingLeaf for a leaf of another size.
_eTypeResult TagByTreeLookup(CUtterance& utterance, const CLanguageData& data, uint8_t unknown);

// For words that an apostrophe divides ("l'homme"): each part is tagged alone, the first parts in
// the high half of the tag and the last in the low half. Then a second model gives the lookup tag
// from the word's window, its neighbours' tags and its endings.
_eTypeResult TagPartsThenLookupTags(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv
