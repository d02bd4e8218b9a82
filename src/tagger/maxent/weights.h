// The weights of a log-linear model: one for each predicate and outcome that were seen together.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zuv::maxent {

// The weights lie predicate by predicate, so scoring a context reads a few short runs of memory.
class WeightLayout {
 public:
  struct Run {
    size_t first = 0;                  // the index of the predicate's first weight
    std::span<const size_t> outcomes;  // of that weight and those after it
  };

  size_t predicateCount() const { return starts_.size() - 1; }
  size_t weightCount() const { return outcomes_.size(); }

  // Empty for a predicate that the layout does not have.
  Run operator[](size_t predicate) const {
    if (predicate >= predicateCount()) return {};
    const size_t first = starts_[predicate];
    return {first, std::span(outcomes_).subspan(first, starts_[predicate + 1] - first)};
  }

  void addPredicate(std::span<const size_t> outcomes);

  // Adds the predicate's weights, times `value`, to the scores of their outcomes.
  void addScores(size_t predicate, double value, std::span<const double> theta,
                 std::span<double> scores) const {
    auto [index, outcomes] = (*this)[predicate];
    for (const size_t outcome : outcomes) scores[outcome] += theta[index++] * value;
  }

  bool operator==(const WeightLayout&) const = default;

 private:
  std::vector<size_t> starts_{0};
  std::vector<size_t> outcomes_;
};

// Turns scores into probabilities, and returns the last of the most probable outcomes.
size_t Normalize(std::span<double> scores);

}  // namespace zuv::maxent
