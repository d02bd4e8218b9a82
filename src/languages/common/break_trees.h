// The boosted trees that say whether a long or a short pause follows a word, from its neighbours
// and its place in the sentence.
#pragma once

#include <array>

#include "frontend/utterance/utterance.h"
#include "languages/common/word_trees.h"

namespace zuv {

// What the trees are told of the word's place in the sentence, in six questions from 25.
enum class SentenceCount : uint8_t {
  Words,
  WordsSoFar,     // this one included
  WordsLeft,      // after this one
  WordsFromHere,  // this one and those after it
  Syllables,
  SyllablesSoFar,
  SyllablesLeft,
};
using SentenceCounts = std::array<SentenceCount, 6>;

inline constexpr SentenceCounts kWordsThenSyllables{
    SentenceCount::Words,     SentenceCount::WordsSoFar,     SentenceCount::WordsLeft,
    SentenceCount::Syllables, SentenceCount::SyllablesSoFar, SentenceCount::SyllablesLeft};

class BreakTrees : public WordTrees {
 public:
  // Each kind of break has `treesPerAnswer` trees for no and for yes, which `answerQuestion` picks.
  BreakTrees(const CUtterance& utterance, const CLanguageData& data, uint32_t treesPerAnswer,
             uint32_t answerQuestion, const SentenceCounts& counts = kWordsThenSyllables);

  // To be called for every word in order. A long break wins over a short one, whose yes must score
  // more than `shortOdds` times its no.
  _eTypeResult JudgeNext(const CWord& word, double shortOdds, Break& verdict);

 private:
  void DescribeNext(const CWord& word);

  uint32_t Count(SentenceCount count) const;

  const CUtterance& utterance_;
  SentenceCounts counts_;
  uint32_t words_ = 0;  // so far
  uint32_t syllables_ = 0;
};

// Decides each undecided break by the trees: long if they say so, else short if they say so, else
// none. A break that is already set stays, though the trees are still asked.
_eTypeResult JudgeUndecidedBreaks(CUtterance& utterance, const CLanguageData& data,
                                  const SentenceCounts& counts);

}  // namespace zuv
