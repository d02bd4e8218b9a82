// From a frame's mel-cepstrum to the minimum-phase spectrum of its envelope.
//
// The result has the natural-log amplitude of bins 0 to N/2 as its real part and their phase as its
// imaginary part, both in Q18.
#pragma once

#include <algorithm>
#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "parametric/vocoder/fft.h"

namespace zuv {

// Step by step: unwarp the cepstrum, take its log spectrum, fold that to minimum phase.
template <typename Arithmetic>
class CepstralEnvelope {
 public:
  using A = Arithmetic;
  using Value = typename A::Value;
  using Stored = typename A::Stored;

  CepstralEnvelope(const typename A::Constants& constants, Fft<A>& fft)
      : constants_(constants), half_(constants.fftLength / 2), fft_(fft), realFft_(fft) {}

  // `offsets` are added to the log amplitudes of the first bins, and must outlive the calls.
  void Prepare(float alpha, size_t order, std::span<const Stored> offsets) {
    minusAlpha_ = ToUnit(-alpha);
    oneMinusAlphaSquared_ = ToUnit(1 - alpha * alpha);
    column_.resize(order);
    offsets_ = offsets.first(std::min(offsets.size(), half_ + 1));
  }

  // `melCepstrum` has at most the prepared order.
  void Compute(std::span<const float> melCepstrum, ComplexArray<Value>& envelope) {
    const size_t half = half_;
    WorkArray<Value>& work = envelope.re;
    Unwarp(melCepstrum, work);
    for (size_t k = 0; k <= half; ++k) work[k] = A::Rescale(work[k], 28 - 18);
    std::fill_n(&work[half + 1], half - 1, 0);
    realFft_.TransformToReal(work);

    for (size_t k = 0; k < offsets_.size(); ++k) work[k] += offsets_[k];
    for (size_t k = 1; k < half; ++k) work[2 * half - k] = work[k];
    realFft_.TransformToReal(work);

    const Stored* lifter = constants_.lifter.data();
    for (size_t k = 0; k < half; ++k) work[k] = A::Product(work[k], lifter[k], 32);
    std::fill_n(&work[half], half, 0);
    std::fill_n(envelope.im.begin(), 2 * half, 0);
    fft_.Transform(envelope, half + 1);
  }

 private:
  static Value ToUnit(float x) {
    if constexpr (A::kIsFloat) {
      return x;
    } else {
      return ToFixed(x, 31);
    }
  }

  // A chain of all-pass sections, one per coefficient from the last to the first, in Q28. It is run
  // a sample at a time: column_ holds the latest output of every section.
  void Unwarp(std::span<const float> melCepstrum, WorkArray<Value>& cepstrum) {
    const Value a = minusAlpha_;
    const std::span column = std::span(column_).first(melCepstrum.size());
    Value first = 0;
    Value second = 0;
    for (size_t m = 0; m < column.size(); ++m) {
      second = A::Product(second, a, 31) + A::Product(first, oneMinusAlphaSquared_, 31);
      first = A::Add(A::Product(first, a, 31), A::FromFloat(melCepstrum.rbegin()[m], 28));
      column[m] = second;
    }
    cepstrum[0] = first;
    cepstrum[1] = second;

    // The tail dies away, and once a sample has changed nothing no later one will.
    size_t j = 2;
    for (bool changed = true; changed && j <= half_; ++j) {
      Value input = 0;
      Value lastInput = 0;
      changed = false;
      for (Value& lastOutput : column) {
        input = lastInput + A::Product(input - lastOutput, a, 31);
        changed |= input != lastOutput;
        lastInput = std::exchange(lastOutput, input);
      }
      cepstrum[j] = input;
    }
    std::fill(&cepstrum[j], &cepstrum[half_ + 1], cepstrum[j - 1]);
  }

  const typename A::Constants& constants_;
  size_t half_;
  Fft<A>& fft_;
  RealFft<A> realFft_;
  Value minusAlpha_ = 0;
  Value oneMinusAlphaSquared_ = 0;
  std::span<const Stored> offsets_;
  std::vector<Value> column_;
};

// All those steps are linear, so in floating point they are taken once for each coefficient alone,
// and a frame's envelope is the weighted sum of the results.
class TabulatedEnvelope {
 public:
  TabulatedEnvelope(const IVocoderConstant_float& constants, Fft<FloatArithmetic>& fft)
      : steps_(constants, fft), blocks_(constants.fftLength / 2 / kBlock) {}

  // `offsets` must be the same in every call.
  void Prepare(float alpha, size_t order, std::span<const float> offsets) {
    if (alpha == alpha_ && order == order_) return;
    rows_.resize(blocks_ * (order + 1));
    lastBin_.resize(order + 1);
    order_ = order;
    alpha_ = alpha;
    steps_.Prepare(alpha, order, offsets);
    Tabulate(0, {});
    steps_.Prepare(alpha, order, {});
    std::vector<float> unit(order);
    for (size_t m = 0; m < order; ++m) {
      unit[m] = 1;
      Tabulate(m + 1, std::span(unit).first(m + 1));
      unit[m] = 0;
    }
  }

  void Compute(std::span<const float> melCepstrum, ComplexArray<float>& envelope) const {
    const Block* row = rows_.data();
    for (size_t block = 0; block < blocks_; ++block) {
      Block sum = *row++;
      for (const float coefficient : melCepstrum) {
        for (size_t i = 0; i < 2 * kBlock; ++i) sum.values[i] += coefficient * row->values[i];
        ++row;
      }
      std::copy_n(sum.values, kBlock, &envelope.re[block * kBlock]);
      std::copy_n(sum.values + kBlock, kBlock, &envelope.im[block * kBlock]);
    }
    std::complex<float> last = lastBin_[0];
    for (size_t m = 0; m < melCepstrum.size(); ++m) {
      last = {last.real() + melCepstrum[m] * lastBin_[m + 1].real(),
              last.imag() + melCepstrum[m] * lastBin_[m + 1].imag()};
    }
    envelope.re[blocks_ * kBlock] = last.real();
    envelope.im[blocks_ * kBlock] = last.imag();
  }

 private:
  static constexpr size_t kBlock = 32;

  // The log amplitudes of as many bins as are summed in registers, then their phases.
  struct alignas(64) Block {
    float values[2 * kBlock];
  };

  void Tabulate(size_t row, std::span<const float> melCepstrum) {
    ComplexArray<float> envelope;
    steps_.Compute(melCepstrum, envelope);
    for (size_t block = 0; block < blocks_; ++block) {
      float* values = rows_[block * (order_ + 1) + row].values;
      std::copy_n(&envelope.re[block * kBlock], kBlock, values);
      std::copy_n(&envelope.im[block * kBlock], kBlock, values + kBlock);
    }
    lastBin_[row] = {envelope.re[blocks_ * kBlock], envelope.im[blocks_ * kBlock]};
  }

  CepstralEnvelope<FloatArithmetic> steps_;
  size_t blocks_;  // of the bins below N/2; bin N/2 has a row of its own
  std::optional<float> alpha_;
  size_t order_ = 0;
  std::vector<Block> rows_;  // for each block of bins: the offsets, then every coefficient
  std::vector<std::complex<float>> lastBin_;
};

}  // namespace zuv
