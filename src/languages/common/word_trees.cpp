#include "languages/common/word_trees.h"

namespace zuv {
namespace {

constexpr size_t kKey = 0;
constexpr size_t kTree = 1;
constexpr size_t kTexts = 2;
constexpr size_t kTags = 7;
constexpr size_t kSyllables = 20;

}  // namespace

WordTrees::WordTrees(const CLanguageData& data, const Shape& shape)
    : tree_(data.decisionTree(0)), shape_(shape) {}

template <class Describe>
void WordTrees::DescribeWindow(const CWord& word, size_t first, Describe describe) {
  const CWord* before = word.prev();
  const CWord* after = word.next();
  const CWord* window[] = {before ? before->prev() : nullptr, before, &word, after,
                           after ? after->next() : nullptr};
  for (const CWord* one : window) features_[first++] = describe(one);
}

void WordTrees::DescribeTexts(const CWord& word) {
  DescribeWindow(word, kTexts,
                 [](const CWord* one) { return one ? one->text() : std::string_view(""); });
}

void WordTrees::DescribeTags(const CWord& word) {
  DescribeWindow(word, kTags, [](const CWord* one) { return one ? one->posTag : 0u; });
}

void WordTrees::DescribeSyllables(const CWord& word) {
  DescribeWindow(word, kSyllables,
                 [](const CWord* one) { return one ? one->syllables().size() : 0u; });
}

_eTypeResult WordTrees::Score(std::string_view key, uint32_t candidate, float& score) {
  features_[kKey] = key;
  features_[shape_.candidateQuestion] = candidate;
  return tree_.Score(features_, kTree, shape_.trees, shape_.badLeaf, score);
}

}  // namespace zuv
