// The boosted trees that say whether a long or a short pause follows a word, from its neighbours
// and its place in the sentence.
#pragma once

#include "frontend/utterance/utterance.h"
#include "languages/common/word_trees.h"

namespace zuv {

class BreakTrees : public WordTrees {
 public:
  // Each kind of break has `treesPerAnswer` trees for no and for yes, which `answerQuestion` picks.
  BreakTrees(const CUtterance& utterance, const CLanguageData& data, uint32_t treesPerAnswer,
             uint32_t answerQuestion);

  // To be called for every word in order. A long break wins over a short one, whose yes must score
  // more than `shortOdds` times its no.
  _eTypeResult JudgeNext(const CWord& word, double shortOdds, Break& verdict);

 private:
  void DescribeNext(const CWord& word);

  const CUtterance& utterance_;
  uint32_t words_ = 0;  // so far
  uint32_t syllables_ = 0;
};

}  // namespace zuv
