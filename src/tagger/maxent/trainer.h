// Fits the weights of a model to its events by maximum likelihood, without regularisation.
#pragma once

#include "tagger/maxent/entry_space.h"
#include "tagger/maxent/weights.h"

namespace zuv::maxent {

class LBFGSTrainer {
 public:
  // Both must outlive the trainer. Throws std::runtime_error if there is nothing to fit.
  LBFGSTrainer(const EntrySpace& space, const WeightLayout& params);

  // Starts from weights of 0 and returns the last that the optimiser accepted, however it ended,
  // unless it ran out of memory: then it throws std::bad_alloc.
  std::vector<double> train(size_t iterations, double tolerance);

  // The objective: minus the log-likelihood of the events. Its gradient is, for each weight, how
  // often the model expects its predicate with its outcome, less how often they were observed.
  double evaluate(std::span<const double> theta, std::span<double> gradient);

  uint64_t totalCount() const { return totalCount_; }
  // The share of the events that the weights of the latest evaluation get right, in percent.
  double accuracy() const { return 100 * correct_ / static_cast<double>(totalCount_); }
  const WeightLayout& params() const { return params_; }

 private:
  // Fills probs_ and returns the most probable outcome.
  size_t eval(const Entry& entry, std::span<const double> theta);

  const EntrySpace& space_;
  const WeightLayout& params_;
  std::vector<float> observed_;
  std::vector<double> probs_;
  uint64_t totalCount_ = 0;
  double correct_ = 0;
};

// The text of one of the optimiser's result codes.
const char* lbfgsGetError(int code);

}  // namespace zuv::maxent
