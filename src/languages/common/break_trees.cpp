/*
 * Scores a long and a short pause after each word with boosted trees and turns the two pairs of
 * scores into one verdict. JudgeNext first advances the running totals and refills the questions,
 * then asks both groups of trees about that same state. JudgeUndecidedBreaks drives it through a
 * sentence in order and writes only the breaks that are still undecided.
 */
#include "languages/common/break_trees.h"

namespace zuv {
namespace {

// Questions besides those of WordTrees.
constexpr size_t kCounts = 25;

// The sizes of the boosted break models of the Romance languages.
constexpr uint32_t kRomanceTreesPerAnswer = 42;
constexpr uint32_t kRomanceAnswerQuestion = 31;
constexpr double kEvenOdds = 1.0;

}  // namespace

BreakTrees::BreakTrees(const CUtterance& utterance, const CLanguageData& data,
                       uint32_t treesPerAnswer, uint32_t answerQuestion,
                       const SentenceCounts& counts)
    : WordTrees(data, {treesPerAnswer, answerQuestion, kResultBadBreakLeaf}),
      utterance_(utterance),
      counts_(counts) {}

// The counts so far include the word being described, as DescribeNext adds it first. At the second
// of five words, WordsSoFar is 2, WordsLeft 3 and WordsFromHere 4.
uint32_t BreakTrees::Count(SentenceCount count) const {
  const auto words = static_cast<uint32_t>(utterance_.words().size());
  const auto syllables = static_cast<uint32_t>(utterance_.syllables().size());
  switch (count) {
    case SentenceCount::Words:
      return words;
    case SentenceCount::WordsSoFar:
      return words_;
    case SentenceCount::WordsLeft:
      return words - words_;
    case SentenceCount::WordsFromHere:
      return words - words_ + 1;
    case SentenceCount::Syllables:
      return syllables;
    case SentenceCount::SyllablesSoFar:
      return syllables_;
    case SentenceCount::SyllablesLeft:
      return syllables - syllables_;
  }
  return 0;
}

void BreakTrees::DescribeNext(const CWord& word) {
  syllables_ += word.syllables().size();
  ++words_;
  // The six counts fill questions 25 to 30, just below the Romance answer question, 31.
  for (size_t i = 0; i < counts_.size(); ++i) (*this)[kCounts + i] = Count(counts_[i]);
  DescribeTexts(word);
  DescribeTags(word);
  DescribeSyllables(word);
}

_eTypeResult BreakTrees::JudgeNext(const CWord& word, double shortOdds, Break& verdict) {
  DescribeNext(word);
  std::array<float, 2> longScores{}, shortScores{};  // against a break, then for one
  if (const _eTypeResult result = ScoreCandidates("LPB", longScores)) return result;
  if (const _eTypeResult result = ScoreCandidates("SPB", shortScores)) return result;
  const auto [noLong, isLong] = longScores;
  const auto [noShort, isShort] = shortScores;
  // Both tests are strict, so a tie gives no pause. With shortOdds 2, a short yes of 0.5 against a
  // no of 0.3 fails, since it must exceed 0.6.
  verdict = isLong > noLong                 ? Break::Long
            : isShort > shortOdds * noShort ? Break::Short
                                            : Break::None;
  return kResultOk;
}

_eTypeResult JudgeUndecidedBreaks(CUtterance& utterance, const CLanguageData& data,
                                  const SentenceCounts& counts) {
  // One object serves one sentence: its totals start at 0 and are not reset.
  BreakTrees trees(utterance, data, kRomanceTreesPerAnswer, kRomanceAnswerQuestion, counts);
  if (!trees.loaded()) return kResultNoBreakTree;
  for (CWord& word : utterance.words()) {
    Break verdict = Break::None;
    // Words with a settled break must pass through too, or the totals for later words would fall
    // behind.
    if (const _eTypeResult result = trees.JudgeNext(word, kEvenOdds, verdict)) return result;
    if (word.breakAfter == Break::Undecided) word.breakAfter = verdict;
  }
  return kResultOk;
}

}  // namespace zuv
