// Attention as a mixture of logistic distributions over the symbols, whose means only move forward.
#pragma once

#include <vector>

#include "port/neural/layers/feed_forward.h"

namespace zuv::neural {

struct AttentionState {
  Floats means;
  Floats alignment;  // one weight per symbol
  Floats context;    // the memory, weighted by the alignment
  // Room to work in.
  Floats hidden, parameters;
  std::vector<double> sums;
};

class MolAttention {
 public:
  explicit MolAttention(RecordReader& in);

  size_t inputs() const { return hidden_.inputs(); }
  AttentionState startOver(const Frames& memory) const;
  void forward(In query, const Frames& memory, AttentionState& state) const;

 private:
  size_t components_;
  LinearLayer hidden_;
  LinearLayer mixture_;  // the logarithms of all steps, all scales and all weights
};

}  // namespace zuv::neural
