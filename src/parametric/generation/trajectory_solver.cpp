#include "parametric/generation/trajectory_solver.h"

#include <array>
#include <cmath>
#include <limits>

#include "utilities/simd.h"

namespace zuv {
namespace {

// target[m] = step(target[m], m) for every dimension. `order` is a whole number of blocks, so that
// the loop needs no remainder.
template <typename Value, typename Step>
void Update(Value* __restrict target, size_t order, Step step) {
  for (size_t m = 0; m < order; ++m) target[m] = step(target[m], m);
}

// The windows' weights that are not 0, in the order in which a row adds them up: by window, then
// by the shift of its centre from the row's frame, then by the element of the row it reaches.
struct WindowTerm {
  size_t window = 0;
  int shift = 0;
  float weight = 0;  // of the row's frame
  size_t bandCount = 0;
  std::array<size_t, TrajectorySolver::kBandWidth> bands{};  // i of the elements (t, t + i)
  std::array<float, TrajectorySolver::kBandWidth> others{};  // the weight of frame t + i
};

struct WindowTerms {
  std::array<WindowTerm, _T_WINDOW::kCount*(2 * _T_WINDOW::kWidest + 1)> terms{};
  size_t count = 0;
};

constexpr WindowTerms TermsOf(const _T_WINDOW& windows) {
  WindowTerms all;
  for (size_t w = 0; w < _T_WINDOW::kCount; ++w) {
    for (int shift = windows.left[w]; shift <= windows.right[w]; ++shift) {
      const float weight = windows.at(w, -shift);
      if (weight == 0) continue;
      WindowTerm& term = all.terms[all.count++];
      term = {.window = w, .shift = shift, .weight = weight};
      for (size_t i = 0; i < TrajectorySolver::kBandWidth; ++i) {
        const float other = windows.at(w, static_cast<int>(i) - shift);
        if (other == 0) continue;
        term.bands[term.bandCount] = i;
        term.others[term.bandCount++] = other;
      }
    }
  }
  return all;
}

constexpr WindowTerms kWindowTerms = TermsOf(kStaticWindows);

}  // namespace

void TrajectorySolver::Solve(std::span<const Pdf* const> pdfs, Trajectory& trajectory,
                             size_t firstRow) {
  const size_t frames = pdfs.size();
  const size_t order = dimensions_ = trajectory.order();
  order_ = (order + kDimensionBlock - 1) / kDimensionBlock * kDimensionBlock;
  // Each row is cleared as it is built, so the buffer only grows.
  if (band_.size() < frames * kBandWidth * order_) band_.resize(frames * kBandWidth * order_);
  // The right side becomes the solution in place.
  values_.resize(frames * order_);
  float* values = values_.data();
  RunWith(BestSimd(), [&] {
    // The common orders are known when compiling, so that their loops unroll.
    switch (order_) {
      case kDimensionBlock:
        return Eliminate<kDimensionBlock>(pdfs, values);
      case 4 * kDimensionBlock:
        return Eliminate<4 * kDimensionBlock>(pdfs, values);
      default:
        return Eliminate<0>(pdfs, values);
    }
  });
  for (size_t t = 0; t < frames; ++t) {
    const std::span row = trajectory[firstRow + t];
    for (size_t m = 0; m < order; ++m) {
      row[m] = unsolved_[m] ? pdfs[t]->mean[m] : values[t * order_ + m];
    }
  }
}

template <size_t kOrder>
void TrajectorySolver::Eliminate(std::span<const Pdf* const> pdfs, float* values) {
  const size_t frames = pdfs.size();
  for (size_t t = 0; t < frames; ++t) {
    BuildRow<kOrder>(pdfs, t, values + t * (kOrder != 0 ? kOrder : order_));
    FactorizeRow<kOrder>(t);
    SubstituteForward<kOrder>(t, values);
  }
  for (size_t t = frames; t-- > 0;) SubstituteBackward<kOrder>(t, frames, values);
  FindUnsolved<kOrder>(frames, values);
}

// Every window that reaches frame t contributes, with the pdf of the frame at its centre.
template <size_t kOrder>
void TrajectorySolver::BuildRow(std::span<const Pdf* const> pdfs, size_t t, float* rightSide) {
  const size_t order = kOrder != 0 ? kOrder : order_;
  std::fill_n(rightSide, order, 0);
  std::fill_n(Band<kOrder>(t, 0), kBandWidth * order, 0);
  for (size_t n = 0; n < kWindowTerms.count; ++n) {
    const WindowTerm& term = kWindowTerms.terms[n];
    const size_t centre = t + term.shift;
    if (centre >= pdfs.size()) continue;
    const float weight = term.weight;
    const float* mean = &pdfs[centre]->mean[term.window * dimensions_];
    const float* precision = &pdfs[centre]->second[term.window * dimensions_];
    Update(rightSide, order,
           [=](float x, size_t m) { return x + weight * precision[m] * mean[m]; });
    for (size_t b = 0; b < term.bandCount && t + term.bands[b] < pdfs.size(); ++b) {
      const float other = term.others[b];
      Update(Band<kOrder>(t, term.bands[b]), order,
             [=](float x, size_t m) { return x + weight * precision[m] * other; });
    }
  }
}

template <size_t kOrder>
void TrajectorySolver::FactorizeRow(size_t t) {
  const size_t order = kOrder != 0 ? kOrder : order_;
  for (size_t i = 0; i < kBandWidth; ++i) {
    for (size_t j = 1; i + j < kBandWidth && j <= t; ++j) {
      const float* pivot = Band<kOrder>(t - j, 0);
      const float* near = Band<kOrder>(t - j, j);
      const float* far = Band<kOrder>(t - j, i + j);
      Update(Band<kOrder>(t, i), order,
             [=](float x, size_t m) { return x - near[m] * far[m] * pivot[m]; });
    }
    const float* pivot = Band<kOrder>(t, 0);
    if (i > 0) Update(Band<kOrder>(t, i), order, [=](float x, size_t m) { return x / pivot[m]; });
  }
}

template <size_t kOrder>
void TrajectorySolver::SubstituteForward(size_t t, float* values) {
  const size_t order = kOrder != 0 ? kOrder : order_;
  for (size_t i = 1; i < kBandWidth && i <= t; ++i) {
    const float* factor = Band<kOrder>(t - i, i);
    const float* earlier = values + (t - i) * order;
    Update(values + t * order, order,
           [=](float x, size_t m) { return x - factor[m] * earlier[m]; });
  }
}

template <size_t kOrder>
void TrajectorySolver::SubstituteBackward(size_t t, size_t frames, float* values) {
  const size_t order = kOrder != 0 ? kOrder : order_;
  const float* pivot = Band<kOrder>(t, 0);
  Update(values + t * order, order, [=](float x, size_t m) { return x / pivot[m]; });
  for (size_t i = 1; i < kBandWidth && t + i < frames; ++i) {
    const float* factor = Band<kOrder>(t, i);
    const float* later = values + (t + i) * order;
    Update(values + t * order, order, [=](float x, size_t m) { return x - factor[m] * later[m]; });
  }
}

// A pivot of 0 shows as a value that is not finite.
template <size_t kOrder>
void TrajectorySolver::FindUnsolved(size_t frames, const float* values) {
  const size_t order = kOrder != 0 ? kOrder : order_;
  constexpr float kLargest = std::numeric_limits<float>::max();
  unsolved_.assign(order, 0);
  for (size_t t = 0; t < frames; ++t) {
    const float* pivot = Band<kOrder>(t, 0);
    const float* solution = values + t * order;
    // Comparisons that NaN fails too, and that vectorise.
    Update(unsolved_.data(), order, [=](int32_t unsolved, size_t m) {
      return unsolved | !(std::abs(pivot[m]) <= kLargest) | !(std::abs(solution[m]) <= kLargest);
    });
  }
}

}  // namespace zuv
