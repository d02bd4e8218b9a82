#include "languages/common/tree_tagging.h"

#include <algorithm>

#include "languages/common/word_trees.h"
#include "utilities/ascii.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

constexpr uint8_t kFirstTag = 16;
constexpr size_t kLongestAffix = 4;

// Questions besides those of WordTrees.
constexpr size_t kAffixes = 12;  // the first letter, the last, the first two, the last two...
constexpr size_t kCapital = 20;
constexpr size_t kAfterNumber = 21;
constexpr size_t kNumber = 22;

void DescribeAffixes(const CWord& word, WordTrees& trees) {
  const std::string_view text = word.text();
  const std::span<const WordCharacter> letters = word.characters();
  for (size_t count = 1, question = kAffixes; count <= kLongestAffix; ++count) {
    const bool fits = count <= letters.size();
    trees[question++] =
        fits ? text.substr(0, letters[count - 1].offset + letters[count - 1].size) : "";
    trees[question++] = fits ? text.substr(letters[letters.size() - count].offset) : "";
  }
}

bool StartsWithCapital(const CWord& word, const TreeTagging& tagging) {
  if (word.characters().empty()) return false;
  const char32_t first = word.characters().front().codePoint;
  return IsAsciiUpper(first) || tagging.accentedCapitals.find(first) != std::u32string_view::npos;
}

_eTypeResult FindBestTag(WordTrees& trees, const TreeTagging& tagging, uint8_t& tag) {
  float best = 0;
  for (uint32_t candidate = 0; candidate < tagging.tags; ++candidate) {
    float score = 0;
    if (const _eTypeResult result = trees.Score("PoS", candidate, score)) return result;
    if (candidate == 0 || score > best) {
      best = score;
      tag = static_cast<uint8_t>(kFirstTag + candidate);
    }
  }
  return kResultOk;
}

}  // namespace

_eTypeResult TagByTrees(CUtterance& utterance, const CLanguageData& data,
                        const TreeTagging& tagging) {
  WordTrees trees(data, {tagging.treesPerTag, tagging.candidateQuestion, kResultBadTaggingLeaf});
  if (!trees.loaded()) return kResultNoTaggingTree;

  bool afterNumber = false;
  for (CWord& word : utterance.words()) {
    const bool number = std::binary_search(tagging.numberWords.begin(), tagging.numberWords.end(),
                                           std::string_view(word.text()), FoldedLess());
    if (!tagging.keepsGivenTags || word.posTag == kUntagged) {
      trees.DescribeTexts(word);
      DescribeAffixes(word, trees);
      trees[kCapital] = StartsWithCapital(word, tagging);
      trees[kAfterNumber] = afterNumber;
      trees[kNumber] = number;
      uint8_t tag = kUntagged;
      if (const _eTypeResult result = FindBestTag(trees, tagging, tag)) return result;
      word.posTag = tag;
    }
    word.lookupTag = word.posTag;
    afterNumber = number;
  }
  return kResultOk;
}

}  // namespace zuv
