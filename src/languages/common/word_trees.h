// The boosted trees that tag words and place breaks. All of them are one decision tree of the
// language data, whose first two questions choose a model by its key and one of that model's trees.
#pragma once

#include <array>

#include "frontend/data/language_data.h"
#include "frontend/utterance/units.h"

namespace zuv {

class WordTrees {
 public:
  struct Shape {
    uint32_t trees;  // for each candidate
    uint32_t candidateQuestion;
    _eTypeResult badLeaf;  // the result for a leaf that is no score
  };

  WordTrees(const CLanguageData& data, const Shape& shape);

  bool loaded() const { return tree_.loaded(); }

  // The answer to a question; 0 until it is set. Texts are not copied.
  TreeFeature& operator[](size_t question) { return features_[question]; }

  // These answer five questions each, about `word` and two neighbours on each side.
  void DescribeTexts(const CWord& word);      // from 2
  void DescribeTags(const CWord& word);       // from 7
  void DescribeSyllables(const CWord& word);  // from 20

  // Sums the trees of one candidate of the model `key`.
  _eTypeResult Score(std::string_view key, uint32_t candidate, float& score);

 private:
  static constexpr size_t kQuestions = 42;

  template <class Describe>
  void DescribeWindow(const CWord& word, size_t first, Describe describe);

  const CDecisionTree& tree_;
  Shape shape_;
  std::array<TreeFeature, kQuestions> features_{};
};

}  // namespace zuv
