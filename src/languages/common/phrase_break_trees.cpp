/*
 * Walks an utterance from left to right and settles its undecided breaks with boosted trees. For
 * each word, PhraseWindow fills in the questions, WordTrees scores the answers, and the chosen
 * break is written back to the word. That write steers the rest: the window reads the previous
 * word's break to see whether a new phrase begins. The words must therefore be visited in order
 * from the first, each one decided before the next is described.
 */
#include "languages/common/phrase_break_trees.h"

#include <algorithm>
#include <array>
#include <vector>

#include "languages/common/word_trees.h"

namespace zuv {
namespace {

constexpr std::string_view kBeforePhrase = "BEG";
constexpr std::string_view kAfterPhrase = "END";
constexpr uint32_t kAnswerQuestion = 31;

// Questions besides the model, the member and the answer: five words from two before the current
// one, each by its text, its tag and its size; then the phrase.
enum : size_t { kTexts = 2, kTags = 7, kSizes = 20 };
// These run from 25 to 30, which ends them just before the answer's question, 31.
enum : size_t { kWords = 25, kPlace, kWordsLeft, kSize, kSizeSoFar, kSizeLeft };
constexpr int kWindowBefore = 2;
constexpr int kWindowAfter = 2;

// An undecided break does not end a phrase, so words still to be visited count as part of the
// current one.
bool EndsPhrase(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

uint32_t SizeOf(const CWord& word, WordSize size) {
  if (size == WordSize::Syllables) return word.syllables().size();
  // The limit is a number of characters applied to bytes: "naïve" has 5 characters in 6 bytes, so
  // its "e" is not reached and the count is 1.
  return CountVowelLetters(word.text(), word.characters().size());
}

class PhraseWindow {
 public:
  PhraseWindow(CUtterance& utterance, const PhraseBreaking& breaking) {
    for (CWord& word : utterance.words()) {
      words_.push_back(&word);
      sizes_.push_back(SizeOf(word, breaking.size));
    }
  }

  size_t size() const { return words_.size(); }
  CWord& word(size_t at) const { return *words_[at]; }

  // Describes the word at `at`, the words being visited in order.
  void Describe(size_t at, WordTrees& trees) {
    if (at == 0 || EndsPhrase(*words_[at - 1])) StartPhrase(at);
    sizeSoFar_ += sizes_[at];
    // Only words that end no phrase let the window see past them.
    size_t last = at;
    // The walk starts at the current word, so a break already set there hides both words after it.
    // With a break on the next word, that word is seen but not the one behind it.
    while (last < std::min(words_.size() - 1, at + kWindowAfter) && !EndsPhrase(*words_[last])) {
      ++last;
    }
    for (int offset = -kWindowBefore; offset <= kWindowAfter; ++offset) {
      const size_t slot = static_cast<size_t>(offset + kWindowBefore);
      // On the second word of a phrase, offset -1 shows the first word and offset -2 gives "BEG".
      // Adding to start_ instead of subtracting from `at` keeps the unsigned numbers from
      // wrapping.
      const bool before = offset < 0 && at < start_ + static_cast<size_t>(-offset);
      const bool after = offset > 0 && at + static_cast<size_t>(offset) > last;
      if (before || after) {
        trees[kTexts + slot] = before ? kBeforePhrase : kAfterPhrase;
        trees[kTags + slot] = 0;
        trees[kSizes + slot] = 0;
      } else {
        const size_t index = at + offset;
        trees[kTexts + slot] = std::string_view(words_[index]->text());
        trees[kTags + slot] = words_[index]->posTag;
        trees[kSizes + slot] = sizes_[index];
      }
    }
    const uint32_t place = static_cast<uint32_t>(at - start_ + 1);
    trees[kWords] = phraseWords_;
    trees[kPlace] = place;
    // The place and the words left both include the current word: the third of five has place 3
    // and 3 words left.
    trees[kWordsLeft] = phraseWords_ - place + 1;
    trees[kSize] = phraseSize_;
    trees[kSizeSoFar] = sizeSoFar_;
    // The current word is already in sizeSoFar_, so its size is added back. With sizes 2, 3 and 1,
    // the second word has 5 so far and 6 - 5 + 3 = 4 left.
    trees[kSizeLeft] = phraseSize_ - sizeSoFar_ + sizes_[at];
  }

 private:
  // The phrase runs to the first word that ends one, as the breaks stand now.
  void StartPhrase(size_t at) {
    start_ = at;
    phraseWords_ = 0;
    phraseSize_ = 0;
    sizeSoFar_ = 0;
    // Only breaks set beforehand can stop this scan, else it runs to the last word. When the trees
    // later place a break inside the phrase, the next word starts a new count, and the words
    // already scored keep the totals they were scored with.
    for (size_t index = at; index < words_.size(); ++index) {
      ++phraseWords_;
      phraseSize_ += sizes_[index];
      if (EndsPhrase(*words_[index])) break;
    }
  }

  std::vector<CWord*> words_;
  std::vector<uint32_t> sizes_;
  size_t start_ = 0;
  uint32_t phraseWords_ = 0;
  uint32_t phraseSize_ = 0;
  uint32_t sizeSoFar_ = 0;
};

}  // namespace

uint32_t CountVowelLetters(std::string_view text, size_t count) {
  constexpr std::string_view kVowels = "AEIOUaeiou";
  uint32_t vowels = 0;
  for (const char c : text.substr(0, count)) vowels += kVowels.find(c) != std::string_view::npos;
  return vowels;
}

_eTypeResult PredictBreaksInPhrases(CUtterance& utterance, const CLanguageData& data,
                                    const PhraseBreaking& breaking) {
  WordTrees trees(data, {.trees = breaking.treesPerAnswer,
                         .candidateQuestion = kAnswerQuestion,
                         .badLeaf = kResultBadBreakLeaf,
                         .section = breaking.section});
  if (!trees.loaded()) return kResultNoBreakTree;

  PhraseWindow window(utterance, breaking);
  for (size_t at = 0; at < window.size(); ++at) {
    window.Describe(at, trees);
    std::array<float, 2> longScores{}, shortScores{};  // against a break, then for one
    if (const _eTypeResult result = trees.ScoreCandidates("LPB", longScores)) return result;
    if (const _eTypeResult result = trees.ScoreCandidates("SPB", shortScores)) return result;
    const auto [noLong, isLong] = longScores;
    const auto [noShort, isShort] = shortScores;
    CWord& word = window.word(at);
    // Tested only after the scoring, so a bad leaf fails the call even at a word whose break was
    // fixed beforehand.
    if (word.breakAfter != Break::Undecided) continue;
    // Ties go against a break. With odds of 3, a short break whose no scores 0.5 needs a yes above
    // 1.5.
    word.breakAfter = isLong > noLong                          ? Break::Long
                      : isShort > breaking.shortOdds * noShort ? Break::Short
                                                               : Break::None;
  }
  return kResultOk;
}

}  // namespace zuv
