// Unscaled Fourier transforms with the forward sign, in any of the vocoder's arithmetics.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "parametric/vocoder/arithmetic.h"

namespace zuv {

template <typename Value>
struct alignas(64) WorkArray : std::array<Value, kLongFft> {};

template <typename Value>
struct ComplexArray {
  WorkArray<Value> re{};
  WorkArray<Value> im{};
};

// Radix 2, decimation in frequency, in autosort order: stage s pairs the two halves of its input
// and writes each pair's results 2^s apart, so that the bins come out in their natural order
// without a reordering pass. From the fourth stage on, every loop runs over whole blocks of
// adjacent values, which vectorise without shuffles.
template <typename Arithmetic>
class Fft {
 public:
  using Value = typename Arithmetic::Value;
  using Stored = typename Arithmetic::Stored;

  explicit Fft(size_t length) : length_(length), stages_(std::countr_zero(length)) {
    const size_t half = length / 2;
    for (size_t k = 0; k < half; ++k) {
      const double angle = std::numbers::pi * k / half;
      cosines_.push_back(Arithmetic::Unit(std::cos(angle)));
      sines_.push_back(Arithmetic::Unit(std::sin(angle)));
    }
    for (int stage = 1; stage < stages_; ++stage) {
      for (size_t k = 0; k < half; ++k) {
        cosines_.push_back(cosines_[k >> stage << stage]);
        sines_.push_back(sines_[k >> stage << stage]);
      }
    }
  }

  int log2Length() const { return stages_; }
  // Of 2 pi k / length, for k below length / 2.
  const Stored* cosines() const { return cosines_.data(); }
  const Stored* sines() const { return sines_.data(); }

  // Transforms `data` in place. Only the first `wanted` bins need be valid afterwards.
  void Transform(ComplexArray<Value>& data, size_t /*wanted*/) { Butterflies(data); }

  // The same when only the imaginary parts of all bins are wanted.
  void TransformToImaginary(ComplexArray<Value>& data) { Butterflies(data); }

 private:
  // The last stage writes back into `data`, which only the first one reads.
  void Butterflies(ComplexArray<Value>& data) {
    const size_t half = length_ / 2;
    const ComplexArray<Value>* in = &data;
    for (int stage = 0; stage < stages_; ++stage) {
      const bool intoData = stage > 0 && stage + 1 == stages_;
      ComplexArray<Value>& out = intoData ? data : scratch_[stage % 2];
      const Twiddles twiddles{cosines() + stage * half, sines() + stage * half};
      const size_t stride = size_t{1} << stage;
      if (stride == 1) {
        Stage<1>(stride, half, *in, twiddles, out);
      } else if (stride == 2) {
        Stage<2>(stride, half, *in, twiddles, out);
      } else if (stride == 4) {
        Stage<4>(stride, half, *in, twiddles, out);
      } else {
        Stage<0>(stride, half, *in, twiddles, out);
      }
      in = &out;
    }
    if (in != &data) data = *in;
  }

  // The stride from which blocks are whole vectors, and a multiple of their length.
  static constexpr size_t kNarrowest = 8;
  static_assert(kNarrowest == 8, "the narrow stages are those of strides 1, 2 and 4");

  struct Twiddles {
    const Stored* cos;
    const Stored* sin;
  };

  // Value k of either half goes to block k / stride, twice as far along: its sum to the block's
  // first half, its turned difference to the second. A non-zero `kStride` is `stride` known when
  // compiling, for the narrow stages.
  template <size_t kStride>
  static void Stage(size_t stride, size_t half, const ComplexArray<Value>& in, Twiddles twiddles,
                    ComplexArray<Value>& out) {
    const Value* re = in.re.data();
    const Value* im = in.im.data();
    if constexpr (kStride != 0) {
      NarrowStage<kStride>(half, re, im, twiddles.cos, twiddles.sin, out.re.data(), out.im.data());
    } else {
      // One vector at a time, k inside the block that starts at k & ~(stride - 1).
      for (size_t k = 0; k < half; k += kNarrowest) {
        Value* re0 = &out.re[k + (k & ~(stride - 1))];
        Value* im0 = &out.im[k + (k & ~(stride - 1))];
        Block(re + k, re + k + half, im + k, im + k + half, twiddles.cos + k, twiddles.sin + k, re0,
              re0 + stride, im0, im0 + stride);
      }
    }
  }

  // kNarrowest adjacent values.
  static void Block(const Value* __restrict re, const Value* __restrict highRe,
                    const Value* __restrict im, const Value* __restrict highIm,
                    const Stored* __restrict cos, const Stored* __restrict sin,
                    Value* __restrict sumRe, Value* __restrict differenceRe,
                    Value* __restrict sumIm, Value* __restrict differenceIm) {
    if constexpr (Arithmetic::kIsFloat) {
      return VectorBlock(re, highRe, im, highIm, cos, sin, sumRe, differenceRe, sumIm,
                         differenceIm);
    }
    for (size_t q = 0; q < kNarrowest; ++q) {
      const Value dRe = re[q] - highRe[q];
      const Value dIm = im[q] - highIm[q];
      sumRe[q] = re[q] + highRe[q];
      differenceRe[q] = Arithmetic::Turn(dRe, cos[q]) + Arithmetic::Turn(dIm, sin[q]);
      sumIm[q] = im[q] + highIm[q];
      differenceIm[q] = Arithmetic::Turn(dIm, cos[q]) - Arithmetic::Turn(dRe, sin[q]);
    }
  }

  // The same in one vector, which the compiler does not find by itself here.
  static void VectorBlock(const float* re, const float* highRe, const float* im,
                          const float* highIm, const float* cos, const float* sin, float* sumRe,
                          float* differenceRe, float* sumIm, float* differenceIm) {
    using Vector [[gnu::vector_size(kNarrowest * sizeof(float))]] = float;
    Vector low, high, lowIm, highImaginary, c, s;
    std::memcpy(&low, re, sizeof(Vector));
    std::memcpy(&high, highRe, sizeof(Vector));
    std::memcpy(&lowIm, im, sizeof(Vector));
    std::memcpy(&highImaginary, highIm, sizeof(Vector));
    std::memcpy(&c, cos, sizeof(Vector));
    std::memcpy(&s, sin, sizeof(Vector));
    const Vector dRe = low - high;
    const Vector dIm = lowIm - highImaginary;
    const Vector sum = low + high;
    const Vector turnedRe = dRe * c + dIm * s;
    const Vector sumImaginary = lowIm + highImaginary;
    const Vector turnedIm = dIm * c - dRe * s;
    std::memcpy(sumRe, &sum, sizeof(Vector));
    std::memcpy(differenceRe, &turnedRe, sizeof(Vector));
    std::memcpy(sumIm, &sumImaginary, sizeof(Vector));
    std::memcpy(differenceIm, &turnedIm, sizeof(Vector));
  }

  template <size_t kStride>
  static void NarrowStage(size_t half, const Value* __restrict re, const Value* __restrict im,
                          const Stored* __restrict cos, const Stored* __restrict sin,
                          Value* __restrict outRe, Value* __restrict outIm) {
    for (size_t first = 0; first < half; first += kStride) {
      for (size_t q = 0; q < kStride; ++q) {
        const size_t k = first + q;
        const size_t sum = 2 * first + q;
        const Value dRe = re[k] - re[k + half];
        const Value dIm = im[k] - im[k + half];
        outRe[sum] = re[k] + re[k + half];
        outRe[sum + kStride] = Arithmetic::Turn(dRe, cos[k]) + Arithmetic::Turn(dIm, sin[k]);
        outIm[sum] = im[k] + im[k + half];
        outIm[sum + kStride] = Arithmetic::Turn(dIm, cos[k]) - Arithmetic::Turn(dRe, sin[k]);
      }
    }
  }

  size_t length_;
  int stages_;
  std::vector<Stored> cosines_;  // length / 2 for each stage
  std::vector<Stored> sines_;
  std::array<ComplexArray<Value>, 2> scratch_;
};

// The transform of a real signal, by a complex one of half its length.
template <typename Arithmetic>
class RealFft {
 public:
  using Value = typename Arithmetic::Value;

  // `full` lends its twiddles.
  explicit RealFft(const Fft<Arithmetic>& full)
      : full_(full), half_(size_t{1} << (full.log2Length() - 1)), inner_(half_) {}

  // Replaces the start of `signal` by the real parts of bins 0 to N/2.
  void TransformToReal(WorkArray<Value>& signal) {
    using A = Arithmetic;
    Pack(signal);
    signal[0] = packed_.re[0] + packed_.im[0];
    signal[half_] = packed_.re[0] - packed_.im[0];
    // Halving before adding keeps loud frames inside 32 bits.
    const auto* cos = full_.cosines();
    const auto* sin = full_.sines();
    for (size_t k = 1, half = half_; k < half; ++k) {
      const Value re = A::Shift(packed_.re[k], 1);
      const Value mirroredRe = A::Shift(packed_.re[half - k], 1);
      const Value oddRe = A::Shift(packed_.im[k], 1) + A::Shift(packed_.im[half - k], 1);
      signal[k] = re + mirroredRe + A::Turn(oddRe, cos[k]) - A::Turn(re - mirroredRe, sin[k]);
    }
  }

  // Bins 0 to N/2 of a real signal, which may be `bins.re`. Floating point only.
  void Transform(const WorkArray<Value>& signal, ComplexArray<Value>& bins) {
    static_assert(Arithmetic::kIsFloat);
    Pack(signal);
    const Value first = packed_.re[0];
    bins.re[0] = first + packed_.im[0];
    bins.re[half_] = first - packed_.im[0];
    bins.im[0] = bins.im[half_] = 0;
    const auto* cos = full_.cosines();
    const auto* sin = full_.sines();
    for (size_t k = 1, half = half_; k < half; ++k) {
      // The transforms of the even samples and of the odd ones, both doubled.
      const Value evenRe = packed_.re[k] + packed_.re[half - k];
      const Value evenIm = packed_.im[k] - packed_.im[half - k];
      const Value oddRe = packed_.im[k] + packed_.im[half - k];
      const Value oddIm = packed_.re[half - k] - packed_.re[k];
      bins.re[k] = 0.5f * (evenRe + (cos[k] * oddRe + sin[k] * oddIm));
      bins.im[k] = 0.5f * (evenIm + (cos[k] * oddIm - sin[k] * oddRe));
    }
  }

  // The N samples of the real signal whose bins 0 to N/2 are `re` and `im`; when `centred`, time 0
  // is moved to the middle. Floating point only.
  void Invert(const Value* re, const Value* im, Value* signal, bool centred) {
    static_assert(Arithmetic::kIsFloat);
    const auto* cos = full_.cosines();
    const auto* sin = full_.sines();
    // The transform of the even samples plus i times that of the odd ones, doubled. Real and
    // imaginary part change places, which makes the forward transform an inverse one. The
    // imaginary parts of bins 0 and N/2 belong to no real signal and are left out.
    packed_.im[0] = re[0] + re[half_];
    packed_.re[0] = re[0] - re[half_];
    for (size_t k = 1, half = half_; k < half; ++k) {
      const Value evenRe = re[k] + re[half - k];
      const Value evenIm = im[k] - im[half - k];
      const Value differenceRe = re[k] - re[half - k];
      const Value differenceIm = im[k] + im[half - k];
      const Value oddRe = cos[k] * differenceRe - sin[k] * differenceIm;
      const Value oddIm = sin[k] * differenceRe + cos[k] * differenceIm;
      packed_.im[k] = evenRe - oddIm;
      packed_.re[k] = evenIm + oddRe;
    }
    inner_.Transform(packed_, half_);
    const size_t middle = centred ? half_ / 2 : 0;
    Interleave(middle, half_, signal);
    Interleave(0, middle, signal + 2 * (half_ - middle));
  }

 private:
  // Even samples as real parts, odd ones as imaginary parts, transformed.
  void Pack(const WorkArray<Value>& signal) {
    for (size_t k = 0; k < half_; ++k) {
      packed_.re[k] = signal[2 * k];
      packed_.im[k] = signal[2 * k + 1];
    }
    inner_.Transform(packed_, half_);
  }

  // Samples 2 first to 2 end of the inverse, from the packed transform, to `signal`.
  void Interleave(size_t first, size_t end, Value* __restrict signal) const {
    const Value scale = Arithmetic::Shift(1, full_.log2Length());
    for (size_t k = first; k < end; ++k) {
      *signal++ = packed_.im[k] * scale;
      *signal++ = packed_.re[k] * scale;
    }
  }

  const Fft<Arithmetic>& full_;
  size_t half_;
  Fft<Arithmetic> inner_;
  ComplexArray<Value> packed_;
};

}  // namespace zuv
