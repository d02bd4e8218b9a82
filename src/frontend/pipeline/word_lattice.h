// Word segmentation of scripts written without blanks (Han, Thai, Vietnamese syllables): a
// dictionary proposes the words that start at each character, and the best path through them is
// the one whose word classes follow each other most likely. What a candidate carries beyond its
// span and class (text, reading, tag) is the language's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zuv {

// Log scores of word classes: of a class after another, and of one at the start of the text.
struct TransitionScores {
  uint32_t classes;
  const float* start;  // one for each class
  const float* cells;  // row by row: the earlier word's class, then the later one's

  bool Has(uint32_t wordClass) const { return wordClass < classes; }
  float Start(uint32_t later) const { return start[later]; }
  float Between(uint32_t earlier, uint32_t later) const { return cells[earlier * classes + later]; }
};

struct WordCandidate {
  uint32_t cell = 0;        // of its first character
  uint32_t characters = 0;  // 0 for a filler, which only holds a place inside a longer word
  uint32_t wordClass = 0;
  float own = 0.0f;
  size_t payload = 0;  // the language's index of what it found

  // Filled by the search.
  float path = kUnreached;
  std::optional<size_t> predecessor = std::nullopt;

  static constexpr float kUnreached = -65535.0f;
};

class WordLattice {
 public:
  explicit WordLattice(size_t cells) : cells_(cells) {}

  size_t size() const { return cells_.size(); }
  // A candidate whose class the scores lack, or that runs past the end, is not added.
  void Add(const TransitionScores& scores, WordCandidate candidate);

  // The candidates of the best path, in text order; empty if none covers a character. The first
  // word's score follows `previousClass` (the class of the word before the text) where there is
  // one. A gap between words (characters that no candidate reached) is passed over and reads as
  // nothing. The path ends where the furthest-reaching candidate ends; of equal scores the
  // earlier cell, then the earlier candidate wins.
  std::vector<const WordCandidate*> BestPath(const TransitionScores& scores,
                                             std::optional<uint32_t> previousClass);

 private:
  std::optional<size_t> FirstFilledCell(size_t from) const;
  void ScorePaths(const TransitionScores& scores, std::optional<uint32_t> previousClass);

  std::vector<WordCandidate> candidates_;
  std::vector<std::vector<size_t>> cells_;         // indexes into candidates_, in the order added
  std::vector<std::optional<size_t>> nextFilled_;  // for each cell, the first filled one from it
};

}  // namespace zuv
