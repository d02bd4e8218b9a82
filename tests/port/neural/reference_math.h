// The slow, obvious arithmetic of the reference networks: double precision and the real tanh.
#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "voicekit/neural/weights.h"

namespace zuv::test::reference {

namespace nn = voicekit::nn;
using Vector = std::vector<double>;
using Sequence = std::vector<Vector>;

inline Vector Widen(std::span<const float> values) { return {values.begin(), values.end()}; }

inline Vector Slice(const Vector& x, size_t first, size_t count) {
  return {x.begin() + first, x.begin() + first + count};
}

inline Vector Row(const nn::Grid& grid, size_t row) {
  return Widen(std::span(grid.values).subspan(row * grid.columns, grid.columns));
}

inline Vector Joined(const Sequence& parts) {
  Vector joined;
  for (const Vector& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

inline Vector Map(Vector x, const std::function<double(double)>& function) {
  for (double& value : x) value = function(value);
  return x;
}

// A shorter `b` is added to the end of `a`; an empty one changes nothing.
inline Vector Plus(Vector a, const Vector& b) {
  for (size_t i = 0; i < b.size(); ++i) a.at(a.size() - b.size() + i) += b[i];
  return a;
}

inline Vector Times(Vector a, const Vector& b) {
  for (size_t i = 0; i < b.size(); ++i) a.at(i) *= b[i];
  return a;
}

// (1 - share) from + share to
inline Vector Mix(Vector from, const Vector& to, const Vector& share) {
  for (size_t i = 0; i < from.size(); ++i) from[i] += share.at(i) * (to.at(i) - from[i]);
  return from;
}

inline Vector Affine(const nn::Grid& weights, const Vector& x, const nn::Values& bias = {}) {
  Vector y(weights.rows);
  for (size_t row = 0; row < weights.rows; ++row) {
    for (size_t c = 0; c < weights.columns; ++c) y[row] += weights.at(row, c) * x.at(c);
  }
  return Plus(y, Widen(bias));
}

inline double Tanh(double x) { return std::tanh(x); }
inline double Logistic(double x) { return 1 / (1 + std::exp(-x)); }
inline double Relu(double x) { return std::max(x, 0.0); }
inline double Softplus(double x) { return std::log(1 + std::exp(x)); }

// The greatest difference; infinite if the sizes differ or a value is NaN.
inline double Distance(std::span<const float> actual, const Vector& expected) {
  double greatest = actual.size() == expected.size() ? 0 : INFINITY;
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    const double difference = std::fabs(actual[i] - expected[i]);
    greatest = std::isnan(difference) ? INFINITY : std::max(greatest, difference);
  }
  return greatest;
}

}  // namespace zuv::test::reference
