#include "languages/common/tree_tagging.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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

// `text` is the word's text, or a copy of the same length.
void DescribeAffixes(const CWord& word, std::string_view text, const TreeTagging& tagging,
                     WordTrees& trees) {
  const std::span<const WordCharacter> letters = word.characters();
  const std::string_view missingSuffix =
      letters.empty() ? tagging.emptyWordSuffix : tagging.shortSuffix;
  for (size_t count = 1, question = kAffixes; count <= kLongestAffix; ++count) {
    const bool fits = count <= letters.size();
    trees[question++] =
        fits ? text.substr(0, letters[count - 1].offset + letters[count - 1].size) : "";
    trees[question++] = fits ? text.substr(letters[letters.size() - count].offset) : missingSuffix;
  }
}

TreeFeature CapitalOf(const CWord& word, const TreeTagging& tagging) {
  constexpr int kNoCharacter = -1;
  if (tagging.capital == CapitalQuestion::Never) return 0;
  if (word.characters().empty()) {
    return tagging.capital == CapitalQuestion::Ascii ? kNoCharacter : 0;
  }
  const char32_t first = word.characters().front().codePoint;
  if (IsAsciiUpper(first)) return 1;
  return tagging.capital == CapitalQuestion::LatinOrAccented &&
         tagging.accentedCapitals.find(first) != std::u32string_view::npos;
}

// The texts that the trees are asked with: the words' own, or copies in small letters.
class TaggedTexts {
 public:
  TaggedTexts(const CUtterance& utterance, const TreeTagging& tagging)
      : lowers_(tagging.lowersAscii) {
    if (!lowers_) return;
    lowered_.reserve(utterance.words().size());
    for (const CWord& word : utterance.words()) {
      lowered_.push_back(word.text() == tagging.outside ? word.text() : AsciiLower(word.text()));
      index_.emplace(&word, lowered_.size() - 1);
    }
  }

  std::string_view operator()(const CWord& word) const {
    return lowers_ ? std::string_view(lowered_[index_.at(&word)]) : std::string_view(word.text());
  }

 private:
  bool lowers_;
  std::vector<std::string> lowered_;
  std::unordered_map<const CWord*, size_t> index_;
};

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
  WordTrees trees(
      data, {tagging.treesPerTag, tagging.candidateQuestion, kResultBadTaggingLeaf, tagging.trees});
  if (!trees.loaded()) return kResultNoTaggingTree;

  const TaggedTexts texts(utterance, tagging);
  bool afterNumber = false;
  for (CWord& word : utterance.words()) {
    const bool number = std::binary_search(tagging.numberWords.begin(), tagging.numberWords.end(),
                                           std::string_view(word.text()), FoldedLess());
    if (!tagging.keepsGivenTags || word.posTag == kUntagged) {
      trees.DescribeTexts(word, tagging.outside, texts);
      DescribeAffixes(word, texts(word), tagging, trees);
      trees[kCapital] = CapitalOf(word, tagging);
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
