#include "port/modules/psola/overlap_add.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "port/modules/psola/periods.h"
#include "port/xml/xstring.h"

namespace zuv::port::PSOLA {
namespace {

float Playable(float period) { return std::clamp(period, 0.0f, kLongestPeriod); }

constexpr size_t kLanes = 4;
using Lanes = std::array<double, kLanes>;

// Each lane steps its cosine on by kLanes samples, which is several times quicker than asking the
// maths library: cos(x + d) = 2 cos(d) cos(x) - cos(x - d). `current` and `previous` hold the
// scaled cosines of the first samples and of those kLanes before them.
inline void FillWindow(std::span<double> window, double offset, Lanes previous, Lanes current,
                       double twiceCosStride) {
  size_t i = 0;
  for (; i + kLanes <= window.size(); i += kLanes) {
    for (size_t lane = 0; lane < kLanes; ++lane) window[i + lane] = offset + current[lane];
    for (size_t lane = 0; lane < kLanes; ++lane) {
      previous[lane] =
          std::exchange(current[lane], twiceCosStride * current[lane] - previous[lane]);
    }
  }
  for (size_t lane = 0; i + lane < window.size(); ++lane) window[i + lane] = offset + current[lane];
}

// `offset` + amplitude cos(pi (i + 0.5) / (length + 1)) from sample `first` on.
void ScaledCosines(std::span<double> window, int64_t length, int64_t first, double amplitude,
                   double offset, Simd simd) {
  const double step = std::numbers::pi / (length + 1);
  // The cosines of samples first - kLanes to first + kLanes - 1, one from the other.
  std::array<double, 2 * kLanes> cosines;
  const double twiceCosStep = 2 * std::cos(step);
  const auto lanes = static_cast<double>(kLanes);
  cosines[0] = amplitude * std::cos(step * (first - lanes + 0.5));
  cosines[1] = amplitude * std::cos(step * (first - lanes + 1.5));
  for (size_t k = 2; k < cosines.size(); ++k) {
    cosines[k] = twiceCosStep * cosines[k - 1] - cosines[k - 2];
  }
  Lanes previous, current;
  std::copy_n(cosines.begin(), kLanes, previous.begin());
  std::copy_n(cosines.begin() + kLanes, kLanes, current.begin());
  const double twiceCosStride = 2 * std::cos(step * lanes);
  RunWith(simd, [&] { FillWindow(window, offset, previous, current, twiceCosStride); });
}

// The rising window's cosines are the falling one's negated, which IEEE arithmetic mirrors exactly:
// gain + (-c) is gain - c.
template <bool kRising>
inline void AddCosineWindowed(double* __restrict output, const double* __restrict cosines,
                              const int16_t* __restrict source, double gain, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    output[i] += (kRising ? gain - cosines[i] : gain + cosines[i]) * source[i];
  }
}

inline void AddProducts(double* __restrict output, const double* __restrict window,
                        const int16_t* __restrict source, size_t count) {
  for (size_t i = 0; i < count; ++i) output[i] += window[i] * source[i];
}

// Truncated toward zero, after clamping to the 16-bit range.
inline void Convert(const double* __restrict samples, int16_t* __restrict converted, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    converted[i] = static_cast<int16_t>(std::clamp<double>(samples[i], INT16_MIN, INT16_MAX));
  }
}

// The same with AVX2, whose maximum and minimum clamp in one instruction each where the compiler
// would compare and blend. Only a NaN, which no sum of finite grains gives, could come out
// otherwise.
[[gnu::target("avx2")]] void ConvertAvx2(const double* __restrict samples,
                                         int16_t* __restrict converted, size_t count) {
  constexpr size_t kLanes = 8;
  const __m256d lowest = _mm256_set1_pd(INT16_MIN);
  const __m256d highest = _mm256_set1_pd(INT16_MAX);
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const __m256d first = _mm256_loadu_pd(samples + i);
    const __m256d second = _mm256_loadu_pd(samples + i + kLanes / 2);
    const __m128i packed =
        _mm_packs_epi32(_mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(first, lowest), highest)),
                        _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(second, lowest), highest)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(converted + i), packed);
  }
  Convert(samples + i, converted + i, count - i);
}

}  // namespace

void HalfWindow(std::span<double> window, int64_t length, int64_t first, double gain, bool rising,
                Simd simd) {
  ScaledCosines(window, length, first, rising ? -gain : gain, gain, simd);
}

void HalfWindowCosines(std::span<double> cosines, int64_t length, double gain, Simd simd) {
  ScaledCosines(cosines, length, 0, gain, 0, simd);
}

void AddUnderWindow(std::span<double> output, std::span<const double> cosines,
                    std::span<const int16_t> source, double gain, bool rising, Simd simd) {
  const size_t count = std::min({output.size(), cosines.size(), source.size()});
  if (rising) {
    RunWith(simd, [&] {
      AddCosineWindowed<true>(output.data(), cosines.data(), source.data(), gain, count);
    });
  } else {
    RunWith(simd, [&] {
      AddCosineWindowed<false>(output.data(), cosines.data(), source.data(), gain, count);
    });
  }
}

void AddWindowed(std::span<double> output, std::span<const double> window,
                 std::span<const int16_t> source, Simd simd) {
  const size_t count = std::min({output.size(), window.size(), source.size()});
  RunWith(simd, [&] { AddProducts(output.data(), window.data(), source.data(), count); });
}

void ToSamples(std::span<const double> samples, std::span<int16_t> converted, Simd simd) {
  const size_t count = std::min(samples.size(), converted.size());
  if (simd == Simd::Avx2) return ConvertAvx2(samples.data(), converted.data(), count);
  RunWith(simd, [&] { Convert(samples.data(), converted.data(), count); });
}

int64_t OverlapAdder::Samples(double seconds) const {
  return TruncateToInt(seconds * rate_ + kSampleTolerance);
}

void OverlapAdder::Add(const InstanceSynthesisData& unit, SampleSpan source, double lead) {
  const double gain = unit.volume * 0.01 * 0.5;
  const float oneSample = 1.0f / rate_;
  const auto time = [&](uint32_t mark) { return unit.marks[mark].time; };

  for (size_t k = 0; k < unit.grains.size(); ++k) {
    const uint32_t mark = unit.grains[k].mark;
    const bool lastGrain = k + 1 == unit.grains.size();
    const float before = Playable(unit.grains[k].period);
    const float after = Playable(lastGrain ? unit.nextPeriod : unit.grains[k + 1].period);
    const float recordedBefore = Playable(time(mark) - time(mark - 1));
    const float recordedAfter =
        mark + 1 < unit.marks.size() ? Playable(time(mark + 1) - time(mark)) : recordedBefore;

    // A window never reaches into the next recorded pulse: a longer period leaves a gap instead.
    const float rise = recordedBefore - before > oneSample ? before : recordedBefore;
    const float fall = recordedAfter - after > oneSample ? after : recordedAfter;
    const double peakTime = time(mark) + lead;
    const int64_t peak = Samples(peakTime);
    const int64_t riseLength =
        std::max<int64_t>(peak - std::max<int64_t>(Samples(peakTime - rise), 0), 0);
    const int64_t fallLength = Samples(peakTime + fall) - peak;
    const int64_t start = std::max<int64_t>(position_ + Samples(before - rise), 0);

    position_ = start + riseLength;
    output_.resize(std::max(std::ssize(output_), position_ + fallLength));
    AddHalfWindow(source, peak - riseLength, start, riseLength, gain, true);
    AddHalfWindow(source, peak, position_, fallLength, gain, false);
    if (!lastGrain) committed_ = position_;
  }
}

void OverlapAdder::AddHalfWindow(SampleSpan source, int64_t from, int64_t to, int64_t length,
                                 double gain, bool rising) {
  const int64_t first = std::max<int64_t>(-from, 0);
  const int64_t end = std::min(length, std::ssize(source) - from);
  if (first >= end) return;
  const auto count = static_cast<size_t>(end - first);
  const auto output = std::span(output_).subspan(to + first, count);
  if (const auto cosines = first == 0 ? Cosines(length, gain) : std::span<const double>();
      !cosines.empty()) {
    return AddUnderWindow(output, cosines, source.subspan(from, count), gain, rising, simd_);
  }
  window_.resize(std::max(window_.size(), count));
  const std::span window = std::span(window_).first(count);
  HalfWindow(window, length, first, gain, rising, simd_);
  AddWindowed(output, window, source.subspan(from + first, count), simd_);
}

std::span<const double> OverlapAdder::Cosines(int64_t length, double gain) {
  // At 48 kHz, any period of 40 Hz or more.
  constexpr int64_t kLongestKept = 1200;
  // Small blocks: every phrase has an adder of its own, and buffers that it took in large pieces
  // would go back to the kernel at its end, to be faulted in again page by page by the next.
  constexpr size_t kBlock = 2 * kLongestKept;
  if (length > kLongestKept) return {};
  if (gain != cosinesGain_) {
    cosineBlocks_.clear();
    cosines_.clear();
    cosinesGain_ = gain;
  }
  if (cosines_.empty()) cosines_.resize(kLongestKept + 1);
  const auto index = static_cast<size_t>(length);
  if (!cosines_[index].empty()) return cosines_[index];

  if (cosineBlocks_.empty() || lastBlockUsed_ + index > kBlock) {
    cosineBlocks_.push_back(std::make_unique_for_overwrite<double[]>(kBlock));
    lastBlockUsed_ = 0;
  }
  const std::span cosines(cosineBlocks_.back().get() + lastBlockUsed_, index);
  lastBlockUsed_ += index;
  HalfWindowCosines(cosines, length, gain, simd_);
  return cosines_[index] = cosines;
}

void OverlapAdder::Flush(IAudioDestination& destination, int64_t count) {
  if (count == 0) return;
  converted_.resize(count);
  ToSamples(output_, converted_, simd_);
  const int64_t taken = std::min(destination.writeSamples(converted_, rate_), converted_.size());
  output_.erase(output_.begin(), output_.begin() + taken);
  position_ = std::max<int64_t>(position_ - taken, 0);
  committed_ = std::max<int64_t>(committed_ - taken, 0);
}

}  // namespace zuv::port::PSOLA
