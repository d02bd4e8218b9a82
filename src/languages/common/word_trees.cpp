#include "languages/common/word_trees.h"

namespace zuv {
namespace {

constexpr size_t kKey = 0;
constexpr size_t kTree = 1;
constexpr size_t kTags = 7;
constexpr size_t kSyllables = 20;

}  // namespace

WordTrees::WordTrees(const CLanguageData& data, const Shape& shape)
    : tree_(data.decisionTree(shape.section)), shape_(shape) {}

void WordTrees::DescribeTexts(const CWord& word, std::string_view outside) {
  DescribeTexts(word, outside, [](const CWord& one) { return std::string_view(one.text()); });
}

void WordTrees::DescribeTags(const CWord& word) {
  DescribeWindow(word, kTags, [](const CWord* one) { return one ? one->posTag : 0u; });
}

void WordTrees::DescribeSyllables(const CWord& word) {
  DescribeWindow(word, kSyllables,
                 [](const CWord* one) { return one ? one->syllables().size() : 0u; });
}

_eTypeResult WordTrees::ScoreCandidates(std::string_view key, std::span<float> scores) {
  features_[kKey] = key;
  const size_t candidate = shape_.candidateQuestion;
  if (!shape_.members.empty()) {
    return tree_.ScoreCandidates(features_, kTree, shape_.members, candidate, shape_.badLeaf,
                                 scores);
  }
  return tree_.ScoreCandidates(features_, kTree, shape_.trees, candidate, shape_.badLeaf, scores);
}

}  // namespace zuv
