// The boosted trees that tag words and place breaks. All of them are one decision tree of the
// language data, whose first two questions choose a model by its key and one of that model's trees.
#pragma once

#include <array>
#include <span>

#include "frontend/data/language_data.h"
#include "frontend/utterance/units.h"

namespace zuv {

class WordTrees {
 public:
  struct Shape {
    uint32_t trees;  // for each candidate
    uint32_t candidateQuestion;
    _eTypeResult badLeaf;                 // the result for a leaf that is no score
    std::span<const uint32_t> members{};  // if not 0 to trees - 1, summed in this order
    size_t section = 0;                   // which decision tree of the language data
  };

  WordTrees(const CLanguageData& data, const Shape& shape);

  bool loaded() const { return tree_.loaded(); }

  // The answer to a question; 0 until it is set. Texts are not copied.
  TreeFeature& operator[](size_t question) { return features_[question]; }

  // These answer five questions each, about `word` and two neighbours on each side.
  void DescribeTexts(const CWord& word, std::string_view outside = "");  // from 2
  // The same with texts that `textOf` gives for a word.
  template <class TextOf>
  void DescribeTexts(const CWord& word, std::string_view outside, const TextOf& textOf) {
    DescribeWindow(word, kTexts, [&](const CWord* one) -> TreeFeature {
      return one ? TreeFeature(textOf(*one)) : TreeFeature(outside);
    });
  }
  void DescribeTags(const CWord& word);       // from 7
  void DescribeSyllables(const CWord& word);  // from 20

  // Sums the trees of each candidate 0 to scores.size() - 1 of the model `key`.
  _eTypeResult ScoreCandidates(std::string_view key, std::span<float> scores);

 private:
  static constexpr size_t kQuestions = 42;
  static constexpr size_t kTexts = 2;

  template <class Describe>
  void DescribeWindow(const CWord& word, size_t first, Describe describe) {
    const CWord* before = word.prev();
    const CWord* after = word.next();
    const CWord* window[] = {before ? before->prev() : nullptr, before, &word, after,
                             after ? after->next() : nullptr};
    for (const CWord* one : window) features_[first++] = describe(one);
  }

  const CDecisionTree& tree_;
  Shape shape_;
  std::array<TreeFeature, kQuestions> features_{};
};

}  // namespace zuv
