#include "tagger/maxent/weights.h"

#include <cmath>

namespace zuv::maxent {

void WeightLayout::addPredicate(std::span<const size_t> outcomes) {
  outcomes_.insert(outcomes_.end(), outcomes.begin(), outcomes.end());
  starts_.push_back(outcomes_.size());
}

size_t Normalize(std::span<double> scores) {
  if (scores.empty()) return 0;
  size_t best = 0;
  for (size_t outcome = 1; outcome < scores.size(); ++outcome) {
    if (scores[outcome] >= scores[best]) best = outcome;
  }
  // With the largest score at 0 no term overflows and the sum is at least 1.
  const double largest = scores[best];
  double sum = 0;
  for (double& score : scores) {
    score = std::exp(score - largest);
    sum += score;
  }
  const double scale = 1.0 / sum;
  for (double& score : scores) score *= scale;
  return best;
}

}  // namespace zuv::maxent
