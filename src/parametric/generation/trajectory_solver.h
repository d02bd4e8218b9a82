// Maximum-likelihood parameter generation: the trajectory whose static, delta and acceleration
// values are the likeliest under the pdfs of its frames.
//
// That is the solution of the banded system W'U^-1W c = W'U^-1M. Dimensions are independent, and
// are solved side by side so that every inner loop runs over them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "parametric/generation/speech_parameters.h"
#include "parametric/model/pdf_table.h"
#include "parametric/model/windows.h"

namespace zuv {

// Dimensions are solved a vector's width at a time. Those beyond the trajectory's order get the
// values of other dimensions of the pdfs, which fit in them, and their results are never read.
inline constexpr size_t kDimensionBlock = 8;

class TrajectorySolver {
 public:
  static constexpr size_t kBandWidth = 2 * kStaticWindows.halfWidth + 1;

  // Fills one row of `trajectory` for each of `pdfs`, from row `firstRow` on. A dimension whose
  // system is singular gets its static means.
  void Solve(std::span<const Pdf* const> pdfs, Trajectory& trajectory, size_t firstRow);

 private:
  // Element (t, t + i) of the matrix, for all dimensions; after factorising, D and L.
  template <size_t kOrder = 0>
  float* Band(size_t t, size_t i) {
    return &band_[(t * kBandWidth + i) * (kOrder != 0 ? kOrder : order_)];
  }

  // The order is kOrder, or order_ when that is 0.
  template <size_t kOrder>
  void Eliminate(std::span<const Pdf* const> pdfs, float* values);
  template <size_t kOrder>
  void BuildRow(std::span<const Pdf* const> pdfs, size_t t, float* rightSide);
  template <size_t kOrder>
  void FactorizeRow(size_t t);
  template <size_t kOrder>
  void SubstituteForward(size_t t, float* values);
  template <size_t kOrder>
  void SubstituteBackward(size_t t, size_t frames, float* values);
  // Sets unsolved_.
  template <size_t kOrder>
  void FindUnsolved(size_t frames, const float* values);

  size_t dimensions_ = 0;  // the trajectory's order
  size_t order_ = 0;       // rounded up to whole blocks
  std::vector<float> band_;
  std::vector<float> values_;      // order_ for each frame: the right side, then the solution
  std::vector<int32_t> unsolved_;  // for each dimension, whether its system was singular
};

}  // namespace zuv
