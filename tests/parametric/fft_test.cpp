/*
 * Compares the single-precision Fourier transforms with a direct sum in double precision, at
 * lengths 512 and 1024. Inputs are repeatable noise. The allowed error grows with the largest
 * expected value, because rounding errors follow the size of the whole spectrum and not that of a
 * single bin. The inverse is checked with the same forward sum, after undoing the time reversal
 * and the factor N that it brings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "parametric/vocoder/fft.h"

namespace zuv::test {
namespace {

using Fft32 = Fft<FloatArithmetic>;
using RealFft32 = RealFft<FloatArithmetic>;
using Spectrum = std::vector<std::complex<double>>;

// Single precision loses about this much of the largest value over a 1024-point transform.
constexpr double kTolerance = 2e-6;

// Numbers from -1 to 1 that are the same on every machine.
std::vector<float> Noise(size_t count, uint32_t seed) {
  std::vector<float> values(count);
  for (float& value : values) {
    // Unsigned arithmetic wraps at 2^32, which the generator relies on.
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly. Times 2^-23 they run from 0 to just
    // under 2, so a shifted seed of 2^23 gives 0.
    value = static_cast<float>(seed >> 8) * 0x1p-23f - 1;
  }
  return values;
}

// The forward transform by its definition, in double precision.
Spectrum Dft(const Spectrum& signal) {
  const size_t n = signal.size();
  Spectrum bins(n);
  for (size_t k = 0; k < n; ++k) {
    for (size_t t = 0; t < n; ++t) {
      // The angle repeats after n steps, so k * t is reduced first; large angles would cost
      // accuracy.
      bins[k] += signal[t] * std::polar(1.0, -2 * std::numbers::pi * double(k * t % n) / n);
    }
  }
  return bins;
}

double Largest(const Spectrum& values) {
  double largest = 0;
  for (const auto& value : values) largest = std::max(largest, std::abs(value));
  return largest;
}

class FftTest : public testing::TestWithParam<size_t> {
 protected:
  // The order matters: n sizes fft, and realFft is built from fft.
  size_t n = GetParam();
  Fft32 fft{n};
  RealFft32 realFft{fft};
};

TEST_P(FftTest, ComplexTransformFollowsTheDefinition) {
  const std::vector<float> re = Noise(n, 1);
  const std::vector<float> im = Noise(n, 2);
  ComplexArray<float> data;
  Spectrum signal(n);
  for (size_t t = 0; t < n; ++t) {
    data.re[t] = re[t];
    data.im[t] = im[t];
    signal[t] = {re[t], im[t]};
  }
  // Transform works in place on data, so the expected bins come from the separate copy in signal.
  const Spectrum expected = Dft(signal);
  fft.Transform(data, n);
  const double limit = kTolerance * Largest(expected);
  for (size_t k = 0; k < n; ++k) {
    ASSERT_NEAR(data.re[k], expected[k].real(), limit) << k;
    ASSERT_NEAR(data.im[k], expected[k].imag(), limit) << k;
  }
}

TEST_P(FftTest, RealTransformGivesTheLowerHalfOfTheBins) {
  const std::vector<float> samples = Noise(n, 3);
  // The array starts as zeros and the noise fills its first n places.
  WorkArray<float> signal{};
  std::ranges::copy(samples, signal.begin());
  const Spectrum expected = Dft(Spectrum(samples.begin(), samples.end()));
  ComplexArray<float> bins;
  realFft.Transform(signal, bins);
  const double limit = kTolerance * Largest(expected);
  // The bins above n / 2 are conjugates of these and are not returned.
  for (size_t k = 0; k <= n / 2; ++k) {
    ASSERT_NEAR(bins.re[k], expected[k].real(), limit) << k;
    ASSERT_NEAR(bins.im[k], expected[k].imag(), limit) << k;
  }
}

// The inverse reads bins 0 to N/2 of a real signal, ignoring the imaginary parts of the first and
// the last, which no real signal has.
TEST_P(FftTest, InverseRealTransformMakesTheSignalOfHalfTheBins) {
  const std::vector<float> re = Noise(n / 2 + 1, 4);
  const std::vector<float> im = Noise(n / 2 + 1, 5);
  Spectrum bins(n);
  for (size_t k = 0; k <= n / 2; ++k) {
    // Invert is still given noise as the imaginary parts of both ends, so the comparison fails if
    // it uses them.
    const bool real = k == 0 || k == n / 2;
    bins[k] = {re[k], real ? 0 : im[k]};
    // Mirrored conjugates make the signal real. At k = n / 2 the bin is its own mirror and stays
    // the same.
    if (k > 0) bins[n - k] = std::conj(bins[k]);
  }
  Spectrum expected = Dft(bins);  // time runs backwards
  // The forward sum gives n times the signal at time -t, so sample 0 stays and the others swap
  // ends.
  std::reverse(expected.begin() + 1, expected.end());
  for (auto& sample : expected) sample /= static_cast<double>(n);

  const double limit = kTolerance * Largest(expected);
  for (const bool centred : {false, true}) {
    std::vector<float> signal(n);
    realFft.Invert(re.data(), im.data(), signal.data(), centred);
    for (size_t t = 0; t < n; ++t) {
      // Centred output is turned by half the length: with n = 512, time 0 lies at index 256.
      ASSERT_NEAR(signal[(t + (centred ? n / 2 : 0)) % n], expected[t].real(), limit) << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, FftTest, testing::Values(size_t{512}, size_t{1024}));

}  // namespace
}  // namespace zuv::test
