// Seeded weights that are the same with every standard library, and exact in half precision.
#pragma once

#include <cmath>
#include <random>

#include "voicekit/neural/weights.h"

namespace zuv::voicekit::nn {

class Dice {
 public:
  explicit Dice(uint32_t seed) : generator_(seed) {}

  // Evenly spread over `centre` plus or minus `reach`.
  Values values(size_t count, float reach = 0.3f, float centre = 0) {
    Values drawn(count);
    for (float& value : drawn) {
      value = std::round((centre + reach * (2 * uniform() - 1)) * 1024) / 1024;
    }
    return drawn;
  }

  Grid embedding(size_t rows, size_t dim, float reach = 1) {
    return {rows, dim, values(rows * dim, reach)};
  }

  // With a gain of 1 its outputs are about as large as its inputs.
  Grid matrix(size_t outputs, size_t inputs, float gain = 1) {
    return embedding(outputs, inputs, gain * std::sqrt(3 / static_cast<float>(inputs)));
  }

  // Clears all but that share of the blocks.
  void thinOut(Grid& grid, size_t blockRows, float density) {
    for (size_t first = 0; first < grid.rows; first += blockRows) {
      for (size_t column = 0; column < grid.columns; ++column) {
        if (uniform() < density) continue;
        for (size_t row = first; row < first + blockRows; ++row) grid.at(row, column) = 0;
      }
    }
  }

 private:
  float uniform() { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

  std::mt19937 generator_;
};

}  // namespace zuv::voicekit::nn
