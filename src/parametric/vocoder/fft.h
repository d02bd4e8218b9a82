// Unscaled Fourier transforms with the forward sign, in any of the vocoder's arithmetics.
#pragma once

#include <array>
#include <bit>
#include <cmath>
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

// Radix 2, decimation in frequency. Every stage pairs the two halves of its input and interleaves
// its results, so that all stages are the same straight loop, which vectorises.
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
    reversed_.resize(length);
    for (size_t k = 1; k < length; ++k) reversed_[k] = reversed_[k / 2] / 2 + (k % 2) * half;
  }

  int log2Length() const { return stages_; }
  // Of 2 pi k / length, for k below length / 2.
  const Stored* cosines() const { return cosines_.data(); }
  const Stored* sines() const { return sines_.data(); }

  // Transforms `data` in place. Only the first `wanted` bins are valid afterwards.
  void Transform(ComplexArray<Value>& data, size_t wanted) {
    const ComplexArray<Value>& scrambled = Butterflies(data);
    Unscramble(scrambled.re.data(), data.re.data(), wanted);
    Unscramble(scrambled.im.data(), data.im.data(), wanted);
  }

  // The same when only the imaginary parts of all bins are wanted.
  void TransformToImaginary(ComplexArray<Value>& data) {
    Unscramble(Butterflies(data).im.data(), data.im.data(), length_);
  }

 private:
  const ComplexArray<Value>& Butterflies(const ComplexArray<Value>& data) {
    const size_t half = length_ / 2;
    const ComplexArray<Value>* in = &data;
    for (int stage = 0; stage < stages_; ++stage) {
      ComplexArray<Value>& out = scratch_[stage % 2];
      Stage(half, in->re.data(), in->im.data(), cosines() + stage * half, sines() + stage * half,
            out.re.data(), out.im.data());
      in = &out;
    }
    return *in;
  }

  static void Stage(size_t half, const Value* __restrict re, const Value* __restrict im,
                    const Stored* __restrict cos, const Stored* __restrict sin,
                    Value* __restrict outRe, Value* __restrict outIm) {
    for (size_t k = 0; k < half; ++k) {
      const Value dRe = re[k] - re[k + half];
      const Value dIm = im[k] - im[k + half];
      outRe[2 * k] = re[k] + re[k + half];
      outRe[2 * k + 1] = Arithmetic::Turn(dRe, cos[k]) + Arithmetic::Turn(dIm, sin[k]);
      outIm[2 * k] = im[k] + im[k + half];
      outIm[2 * k + 1] = Arithmetic::Turn(dIm, cos[k]) - Arithmetic::Turn(dRe, sin[k]);
    }
  }

  void Unscramble(const Value* __restrict in, Value* __restrict out, size_t count) const {
    for (size_t k = 0; k < count; ++k) out[k] = in[reversed_[k]];
  }

  size_t length_;
  int stages_;
  std::vector<Stored> cosines_;  // length / 2 for each stage
  std::vector<Stored> sines_;
  std::vector<uint16_t> reversed_;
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
    for (size_t k = 0; k < half_; ++k) {
      packed_.re[k] = signal[2 * k];
      packed_.im[k] = signal[2 * k + 1];
    }
    inner_.Transform(packed_, half_);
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

 private:
  const Fft<Arithmetic>& full_;
  size_t half_;
  Fft<Arithmetic> inner_;
  ComplexArray<Value> packed_;
};

}  // namespace zuv
