#include "languages/common/break_trees.h"

namespace zuv {
namespace {

// Questions besides those of WordTrees.
enum : size_t { kWords = 25, kWordsSoFar, kWordsLeft, kSyllables, kSyllablesSoFar, kSyllablesLeft };

}  // namespace

BreakTrees::BreakTrees(const CUtterance& utterance, const CLanguageData& data,
                       uint32_t treesPerAnswer, uint32_t answerQuestion)
    : WordTrees(data, {treesPerAnswer, answerQuestion, kResultBadBreakLeaf}),
      utterance_(utterance) {
  (*this)[kWords] = utterance.words().size();
  (*this)[kSyllables] = utterance.syllables().size();
}

void BreakTrees::DescribeNext(const CWord& word) {
  syllables_ += word.syllables().size();
  (*this)[kWordsSoFar] = ++words_;
  (*this)[kWordsLeft] = utterance_.words().size() - words_;
  (*this)[kSyllablesSoFar] = syllables_;
  (*this)[kSyllablesLeft] = utterance_.syllables().size() - syllables_;
  DescribeTexts(word);
  DescribeTags(word);
  DescribeSyllables(word);
}

_eTypeResult BreakTrees::JudgeNext(const CWord& word, double shortOdds, Break& verdict) {
  DescribeNext(word);
  float noLong = 0, isLong = 0, noShort = 0, isShort = 0;
  if (const _eTypeResult result = Score("LPB", 0, noLong)) return result;
  if (const _eTypeResult result = Score("LPB", 1, isLong)) return result;
  if (const _eTypeResult result = Score("SPB", 0, noShort)) return result;
  if (const _eTypeResult result = Score("SPB", 1, isShort)) return result;
  verdict = isLong > noLong                 ? Break::Long
            : isShort > shortOdds * noShort ? Break::Short
                                            : Break::None;
  return kResultOk;
}

}  // namespace zuv
