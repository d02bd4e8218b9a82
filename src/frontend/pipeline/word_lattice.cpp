#include "frontend/pipeline/word_lattice.h"

#include <algorithm>

namespace zuv {

void WordLattice::Add(const TransitionScores& scores, WordCandidate candidate) {
  if (!scores.Has(candidate.wordClass) || candidate.cell >= cells_.size()) return;
  if (candidate.characters > cells_.size() - candidate.cell) return;
  cells_[candidate.cell].push_back(candidates_.size());
  candidates_.push_back(candidate);
}

std::optional<size_t> WordLattice::FirstFilledCell(size_t from) const {
  return from < nextFilled_.size() ? nextFilled_[from] : std::nullopt;
}

// Only candidates reached from the first filled cell pass their score on.
void WordLattice::ScorePaths(const TransitionScores& scores,
                             std::optional<uint32_t> previousClass) {
  nextFilled_.assign(cells_.size() + 1, std::nullopt);
  for (size_t cell = cells_.size(); cell-- > 0;) {
    nextFilled_[cell] = cells_[cell].empty() ? nextFilled_[cell + 1] : std::optional(cell);
  }
  const auto first = FirstFilledCell(0);
  if (!first) return;
  for (const size_t index : cells_[*first]) {
    WordCandidate& candidate = candidates_[index];
    const bool follows = previousClass && scores.Has(*previousClass);
    candidate.path = candidate.own + (follows ? scores.Between(*previousClass, candidate.wordClass)
                                              : scores.Start(candidate.wordClass));
  }
  for (size_t cell = *first; cell < cells_.size(); ++cell) {
    for (const size_t index : cells_[cell]) {
      const WordCandidate& earlier = candidates_[index];
      const bool reached = cell == *first || earlier.predecessor;
      if (earlier.characters == 0 || !reached) continue;
      const auto next = FirstFilledCell(cell + earlier.characters);
      if (!next) continue;
      for (const size_t laterIndex : cells_[*next]) {
        WordCandidate& later = candidates_[laterIndex];
        const float score =
            earlier.path + later.own + scores.Between(earlier.wordClass, later.wordClass);
        if (!later.predecessor || score > later.path) {
          later.path = score;
          later.predecessor = index;
        }
      }
    }
  }
}

std::vector<const WordCandidate*> WordLattice::BestPath(const TransitionScores& scores,
                                                        std::optional<uint32_t> previousClass) {
  ScorePaths(scores, previousClass);
  const auto first = FirstFilledCell(0);
  if (!first) return {};
  const auto reached = [&](const WordCandidate& c) {
    return c.characters > 0 && (c.cell == *first || c.predecessor);
  };
  size_t end = 0;
  for (const WordCandidate& candidate : candidates_) {
    if (reached(candidate)) end = std::max<size_t>(end, candidate.cell + candidate.characters);
  }
  const WordCandidate* best = nullptr;
  for (const auto& cell : cells_) {
    for (const size_t index : cell) {
      const WordCandidate& candidate = candidates_[index];
      if (!reached(candidate) || candidate.cell + candidate.characters != end) continue;
      if (!best || candidate.path > best->path) best = &candidate;
    }
  }
  std::vector<const WordCandidate*> path;
  for (const WordCandidate* at = best; at;
       at = at->predecessor ? &candidates_[*at->predecessor] : nullptr) {
    path.push_back(at);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace zuv
