/*
 * Holds the portable versions of the arithmetic that the layers call through a table of function
 * pointers, and picks the table for the processor. The matrix products add to their output, so
 * callers must fill it first. Tanh and the exponential are approximated from a table and a
 * polynomial.
 */
#include "port/neural/layers/kernels.h"

#include <bit>
#include <cmath>

#include "port/neural/layers/approximations.h"
#include "utilities/simd.h"

namespace zuv::neural {
namespace {

// Works through a band of rows at a time, column by column, with the running sums in a local
// array. `Sum` sets the precision of the sums; the products are of floats either way.
template <typename Sum>
void MultiplyAdd(float* y, const Matrix& w, const float* x) {
  for (size_t first = 0; first < w.rows(); first += Matrix::kBandRows) {
    auto [weights, rows, stride] = w.band(first);
    Sum sums[Matrix::kBandRows];
    std::copy_n(y + first, rows, sums);
    for (size_t column = 0; column < w.columns(); ++column, weights += stride) {
      const float input = x[column];
      for (size_t row = 0; row < rows; ++row) sums[row] += weights[row] * input;
    }
    std::copy_n(sums, rows, y + first);
  }
}

// Weights and column indices are consumed in one pass. With counts of 2, 0 and 1, the first block
// of outputs takes two columns, the second stays as it was and the third takes one.
void MultiplyAddSparse(float* y, const SparseMatrix& w, const float* x) {
  const float* weights = w.weights.data();
  const uint32_t* column = w.columns.data();
  for (const uint32_t count : w.counts) {
    for (uint32_t block = 0; block < count; ++block, weights += w.blockRows) {
      const float input = x[*column++];
      for (size_t row = 0; row < w.blockRows; ++row) y[row] += weights[row] * input;
    }
    y += w.blockRows;
  }
}

void AddProduct(Out y, const float* a, const float* b);

// Computes bias + diagonal * x + w * x. The size of y must be a multiple of that of x: 1152
// outputs for 384 inputs use three diagonals, one after another.
void SparseRecurrent(Out y, const SparseMatrix& w, const float* bias, const float* diagonal, In x) {
  Put(y, {bias, y.size()});
  for (size_t part = 0; part < y.size(); part += x.size()) {
    AddProduct(y.subspan(part, x.size()), &diagonal[part], x.data());
  }
  MultiplyAddSparse(y.data(), w, x.data());
}

void Add(Out y, const float* x) {
  for (size_t i = 0; i < y.size(); ++i) y[i] += x[i];
}

void AddRows(Out y, const float* x, std::span<const float* const> rows) {
  // x may be y itself, and std::copy_n must not be given a destination that starts inside its
  // source.
  if (x != y.data()) std::copy_n(x, y.size(), y.begin());
  for (const float* row : rows) Add(y, row);
}

void AddProduct(Out y, const float* a, const float* b) {
  for (size_t i = 0; i < y.size(); ++i) y[i] += a[i] * b[i];
}

void Blend(Out h, const float* keep, const float* fresh) {
  for (size_t i = 0; i < h.size(); ++i) h[i] = keep[i] * h[i] + (1 - keep[i]) * fresh[i];
}

void GruGates(Out h, const float* sums, const float* recurrent) {
  // A unit is handed just its own old state, so h can be updated in place.
  for (size_t i = 0; i < h.size(); ++i) h[i] = GruUnit(h[i], &sums[i], &recurrent[i], h.size());
}

void MixTanh(Out out, const float* channels, const float* factors, size_t channelCount) {
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = MixedTanh(&channels[i], &factors[i], channelCount, out.size());
}

template <float (*kFunction)(float)>
void ApplyToAll(Out values) {
  for (float& value : values) value = kFunction(value);
}

void Exponential(Out values, float scale) {
  for (float& value : values) {
    // The lower bound lies one below the lowest power, so that floor() can still fall under it and
    // the result become 0.
    const float power = ClampNumber(value * scale * kLog2OfE, kLowestPower - 1, kHighestPower);
    const float whole = std::floor(power);
    float fraction = 0;
    for (const float coefficient : kPowerPolynomial) {
      fraction = fraction * (power - whole) + coefficient;
    }
    // Adding to the exponent bits multiplies by 2^whole. For a power of 2.5 the polynomial gives
    // about 1.4141 for the half, and adding 2 to the exponent makes it 5.6564.
    const int bits = std::bit_cast<int>(fraction) + (static_cast<int>(whole) << kMantissaBits);
    value = whole < kLowestPower ? 0 : std::bit_cast<float>(bits);
  }
}

}  // namespace

// Built once, on the first call, which the language makes safe between threads. Index 200 is the
// limit itself, 200 * 0.04 = 8.
const std::array<float, 201>& TanhTable() {
  static const auto table = [] {
    std::array<float, 201> values;
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<float>(std::round(std::tanh(0.04 * i) * 1e6) / 1e6);
    }
    // These three lie almost midway between two roundings, and take the other one.
    values[70] = 0.992631f;
    values[170] = 0.999997f;
    values[190] = 1;
    return values;
  }();
  return table;
}

float Tanh(float x) {
  // The comparison is also false for NaN, which then counts as the limit and keeps the index
  // inside the table.
  const float magnitude = std::fabs(x) < kTanhLimit ? std::fabs(x) : kTanhLimit;
  const int index = static_cast<int>(kTanhStepsPerUnit * magnitude + 0.5f);
  const float y = TanhTable()[index];
  const float rest = magnitude - kTanhStep * static_cast<float>(index);
  // A second-order Taylor step from the nearest table entry. For -0.5 the index is 13, the entry
  // tanh(0.52) = 0.4777 and the rest -0.02, which gives 0.46212; copysign restores the minus.
  return std::copysign(y + rest * (1 - y * y) * (1 - y * rest), x);
}

const Kernels kPlainKernels = {.gemm8 = MultiplyAdd<float>,
                               .gemm_t = MultiplyAdd<double>,
                               .calc_sparse = MultiplyAddSparse,
                               .sparseRecurrent = SparseRecurrent,
                               .vecadd = Add,
                               .addRows = AddRows,
                               .addProduct = AddProduct,
                               .blend = Blend,
                               .gruGates = GruGates,
                               .mixTanh = MixTanh,
                               .tanh = ApplyToAll<Tanh>,
                               .sigmoid = ApplyToAll<Sigmoid>,
                               .exponential = Exponential};

const Kernels& kernels() {
  // Chosen on the first call and kept, so later calls cost no new detection.
  static const Kernels& best = BestSimd() == Simd::Plain ? kPlainKernels : kAvx2Kernels;
  return best;
}

}  // namespace zuv::neural
