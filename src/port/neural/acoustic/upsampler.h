// Timing without attention: how long each symbol lasts, and the symbols laid out over that time.
#pragma once

#include <vector>

#include "port/neural/layers/feed_forward.h"
#include "port/neural/layers/recurrent.h"

namespace zuv::neural {

// Gives one number for each vector of a sequence.
class DurationPredictor {
 public:
  explicit DurationPredictor(RecordReader& in);

  size_t inputs() const { return lstm_.inputs(); }
  std::vector<float> forward(const Frames& symbols) const;

 private:
  LSTMLayer lstm_;
  LinearLayer projection_;
};

class GaussianUpsampler {
 public:
  explicit GaussianUpsampler(RecordReader& in) : spread_(in) {}

  size_t inputs() const { return spread_.inputs() - 1; }
  // Adds to the start of each of `rows` a mean of the symbols, weighted by a Gaussian around the
  // middle of each one's `durations` rows. Returns the symbol that weighs most in each row.
  std::vector<size_t> forward(Frames& rows, const Frames& symbols, In durations) const;

 private:
  // The same kind of network, here for the width of each Gaussian.
  DurationPredictor spread_;
};

// Numbers the rows of each symbol from 1, up to 100. Rows beyond the durations get 0.
std::vector<int> calc_positions(In durations, size_t rowCount);

// The first of the greatest weights; 0 when none is above 0.
size_t HeaviestSymbol(In weights);

}  // namespace zuv::neural
