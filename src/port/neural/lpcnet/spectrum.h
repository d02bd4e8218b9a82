// From a frame's cepstrum to the coefficients that predict its samples.
#pragma once

#include <array>
#include <complex>
#include <memory>

#include "port/neural/layers/floats.h"

struct kiss_fft_state;

namespace zuv::neural::lpcnet {

inline constexpr size_t kMaxBands = 20;
inline constexpr size_t kMaxFeatures = kMaxBands + 2;
inline constexpr size_t kMaxLpcOrder = 24;

// Zero beyond the order.
using Lpc = std::array<float, kMaxLpcOrder>;

// What follows from the sample rate. A feature frame is the bands' cepstrum, then the pitch
// feature, then the pitch correlation.
struct FrameSizes {
  size_t features() const { return bands + 2; }
  size_t window() const { return 2 * samples; }

  size_t lpcOrder;
  size_t bands;
  size_t samples;
};

inline constexpr FrameSizes k24kHz = {.lpcOrder = 24, .bands = 20, .samples = 240};
inline constexpr FrameSizes k16kHz = {.lpcOrder = 18, .bands = 18, .samples = 160};

// The pitch feature stands for a period in samples.
constexpr float PeriodOf(float pitchFeature) { return 50 * pitchFeature + 100; }
constexpr float PitchFeatureOf(float period) { return (period - 100) * 0.02f; }

// The transform of real signals. Any number of threads may share one.
class Fft {
 public:
  static constexpr size_t kMaxSize = 2048;
  using Bin = std::complex<float>;

  explicit Fft(size_t size);

  size_t size() const { return size_; }
  size_t bins() const { return size_ / 2 + 1; }
  // The forward transform divides by the size, and the inverse one undoes it.
  void forward_transform(std::span<Bin> spectrum, In samples) const;
  void inverse_transform(Out samples, std::span<const Bin> spectrum) const;

 private:
  size_t size_;
  std::shared_ptr<kiss_fft_state> plan_;
};

// The orthonormal cosine transform between log band energies and the cepstrum.
class Dct {
 public:
  using Values = std::array<float, kMaxBands>;

  explicit Dct(size_t bands);

  Values dct(In energies) const { return transform(energies, 1, bands_); }
  Values idct(In cepstrum) const { return transform(cepstrum, bands_, 1); }

 private:
  Values transform(In in, size_t outStep, size_t inStep) const;

  size_t bands_;
  std::array<float, kMaxBands * kMaxBands> basis_;
};

// Levinson-Durbin: fills `lpc` from one more autocorrelation value than it has coefficients, and
// returns the prediction error.
float lev_dur(Out lpc, In autocorrelation);

// The tables of one sample rate.
class CommonState {
 public:
  explicit CommonState(const FrameSizes& sizes = k24kHz) : sizes_(sizes), fft_(sizes.window()) {}

  Lpc lpc_from_cepstrum(In cepstrum) const;
  // Turns a 24 kHz frame into a 16 kHz one, in place.
  void convert_feat_dual_rate(Out features) const;

 private:
  Lpc lpc_from_bands(In energies) const;

  FrameSizes sizes_;
  Fft fft_;
  Dct dct20_{k24kHz.bands};
  Dct dct18_{k16kHz.bands};
};

}  // namespace zuv::neural::lpcnet
