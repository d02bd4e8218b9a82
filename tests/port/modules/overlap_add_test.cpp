#include "port/modules/psola/overlap_add.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace zuv::port::PSOLA {
namespace {

constexpr Simd kVectorised[] = {Simd::Avx2, Simd::Avx512};

std::vector<double> Window(int64_t length, int64_t first, double gain, bool rising, Simd simd) {
  std::vector<double> window(length - first);
  HalfWindow(window, length, first, gain, rising, simd);
  return window;
}

// The cosines follow from each other, so they drift from the maths library's a little with length:
// by 1e-11 over the longest period, a second at 16 kHz. Under a full-scale sample that is still a
// ten-thousandth of a 16-bit step.
TEST(OverlapAdd, HalfWindowsFollowTheHannFormula) {
  constexpr double kGain = 0.37, kTolerance = 1e-9;
  for (const int64_t length : {1, 2, 3, 5, 8, 101, 16000}) {
    for (const int64_t first : {0, 3}) {
      if (first >= length) continue;
      for (const bool rising : {true, false}) {
        const std::vector<double> window = Window(length, first, kGain, rising, Simd::Plain);
        const double sign = rising ? -1 : 1;
        for (int64_t i = first; i < length; ++i) {
          const double exact =
              kGain * (1 + sign * std::cos(std::numbers::pi * (i + 0.5) / (length + 1)));
          ASSERT_NEAR(window[i - first], exact, kTolerance)
              << "length " << length << ", sample " << i << (rising ? " rising" : " falling");
        }
        for (const Simd simd : kVectorised) {
          EXPECT_EQ(Window(length, first, kGain, rising, std::min(simd, BestSimd())), window);
        }
      }
    }
  }
}

// The kept cosines must give the very sums of a window made afresh, so that output does not depend
// on which lengths came before. A grain cut short by the end of the recording uses a prefix.
TEST(OverlapAdd, KeptCosinesAddExactlyAsAFreshWindow) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> sample(INT16_MIN, INT16_MAX);
  constexpr double kGain = 0.37;
  for (const int64_t length : {1, 2, 3, 5, 8, 101, 1200}) {
    std::vector<int16_t> source(length);
    for (int16_t& value : source) value = static_cast<int16_t>(sample(random));
    for (const int64_t count : {length, (length + 1) / 2}) {
      for (const bool rising : {true, false}) {
        std::vector<double> expected(count, 1234.5);
        AddWindowed(expected, Window(length, 0, kGain, rising, Simd::Plain), source, Simd::Plain);
        for (const Simd simd : {Simd::Plain, Simd::Avx2, Simd::Avx512}) {
          const Simd usable = std::min(simd, BestSimd());
          std::vector<double> cosines(length);
          HalfWindowCosines(cosines, length, kGain, usable);
          std::vector<double> sums(count, 1234.5);
          AddUnderWindow(sums, cosines, source, kGain, rising, usable);
          EXPECT_EQ(sums, expected) << "length " << length << ", count " << count;
        }
      }
    }
  }
}

TEST(OverlapAdd, VectorsAddAndConvertAsThePlainLoops) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> sample(INT16_MIN, INT16_MAX);
  std::uniform_real_distribution<double> level(-50000, 50000);
  constexpr size_t kCount = 1003;  // not a whole number of vectors
  std::vector<int16_t> source(kCount);
  std::vector<double> window(kCount), output(kCount);
  for (size_t i = 0; i < kCount; ++i) {
    source[i] = static_cast<int16_t>(sample(random));
    window[i] = level(random) / 50000;
    output[i] = level(random);
  }
  std::vector<double> expected = output;
  for (size_t i = 0; i < kCount; ++i) expected[i] += window[i] * source[i];
  std::vector<int16_t> converted(kCount);
  ToSamples(expected, converted, Simd::Plain);

  for (const Simd simd : {Simd::Plain, Simd::Avx2, Simd::Avx512}) {
    const Simd usable = std::min(simd, BestSimd());
    std::vector<double> sums = output;
    AddWindowed(sums, window, source, usable);
    EXPECT_EQ(sums, expected);
    std::vector<int16_t> vectorised(kCount);
    ToSamples(sums, vectorised, usable);
    EXPECT_EQ(vectorised, converted);
  }

  const std::vector<double> levels = {-40000, -32768.5, -1.9, -0.5, 0.5, 1.9, 32767.9, 40000};
  for (const Simd simd : {Simd::Plain, Simd::Avx2, Simd::Avx512}) {
    std::vector<int16_t> truncated(levels.size());
    ToSamples(levels, truncated, std::min(simd, BestSimd()));
    EXPECT_EQ(truncated, (std::vector<int16_t>{-32768, -32768, -1, 0, 0, 1, 32767, 32767}));
  }
}

}  // namespace
}  // namespace zuv::port::PSOLA
