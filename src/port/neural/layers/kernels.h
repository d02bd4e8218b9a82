// The arithmetic that both networks spend their time in, once in plain C++ and once for AVX2.
//
// No sum is reordered and nothing is fused, so both sets give the same bits: a voice sounds the
// same on every processor, although its vocoder amplifies the smallest difference.
#pragma once

#include "port/neural/layers/matrix.h"

namespace zuv::neural {

// Element-wise kernels run over the size of their first argument.
struct Kernels {
  // y += W x
  void (*gemm8)(float* y, const Matrix& w, const float* x);
  // The same, with the products summed in double precision.
  void (*gemm_t)(float* y, const Matrix& w, const float* x);
  void (*calc_sparse)(float* y, const SparseMatrix& w, const float* x);
  // y = bias + diagonal x + W x, where the diagonal has y.size() / x.size() parts, each of which
  // multiplies x. The same as a copy, addProduct for each part, then calc_sparse.
  void (*sparseRecurrent)(Out y, const SparseMatrix& w, const float* bias, const float* diagonal,
                          In x);

  // y += x
  void (*vecadd)(Out y, const float* x);
  // y = x + each of the rows, one after another; x may be y.
  void (*addRows)(Out y, const float* x, std::span<const float* const> rows);
  // y += a b
  void (*addProduct)(Out y, const float* a, const float* b);
  // h = keep h + (1 - keep) fresh
  void (*blend)(Out h, const float* keep, const float* fresh);
  // The last step of a GRU whose gates come in the order update z, reset r, candidate, each of
  // h.size() values: h = z h + (1 - z) tanh(candidate input + r candidate recurrent).
  void (*gruGates)(Out h, const float* sums, const float* recurrent);
  // out = the sum from 0, channel after channel, of tanh(channel) factor, where `channels` and
  // `factors` hold `channelCount` channels of out.size() values.
  void (*mixTanh)(Out out, const float* channels, const float* factors, size_t channelCount);

  void (*tanh)(Out x);
  void (*sigmoid)(Out x);
  // x = e^(scale x), to four digits; 0 below 2^-50.
  void (*exponential)(Out x, float scale);
};

extern const Kernels kPlainKernels;
extern const Kernels kAvx2Kernels;

// The fastest set that this processor runs.
const Kernels& kernels();

// Interpolated in a table: exactly 1 from 7.6 on, and never NaN.
float Tanh(float x);
inline float Sigmoid(float x) { return 0.5f + 0.5f * Tanh(0.5f * x); }

// One unit of gruGates; `sums` and `recurrent` point at its update gate, `size` apart.
inline float GruUnit(float h, const float* sums, const float* recurrent, size_t size) {
  const float update = Sigmoid(sums[0] + recurrent[0]);
  const float reset = Sigmoid(sums[size] + recurrent[size]);
  const float candidate = Tanh(sums[2 * size] + reset * recurrent[2 * size]);
  return update * h + (1 - update) * candidate;
}

// One value of mixTanh; `channels` and `factors` point at its first channel, `size` apart.
inline float MixedTanh(const float* channels, const float* factors, size_t channelCount,
                       size_t size) {
  float sum = 0;
  for (size_t c = 0; c < channelCount; ++c) sum += Tanh(channels[c * size]) * factors[c * size];
  return sum;
}

inline void Rectify(Out values) {
  for (float& value : values) value = value > 0 ? value : 0;
}

}  // namespace zuv::neural
