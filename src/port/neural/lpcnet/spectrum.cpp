/*
 * Turns a frame's cepstrum into linear prediction coefficients. The inverse cosine transform gives
 * log band energies, which become linear, are spread over the bins as a power spectrum and go
 * through the inverse Fourier transform to an autocorrelation, from which lev_dur solves for the
 * filter. CommonState holds the transforms for one sample rate, and its methods leave them
 * unchanged. It can also rewrite a 24 kHz frame as a 16 kHz one, for which it keeps both cosine
 * transforms.
 */
#include "port/neural/lpcnet/spectrum.h"

#include <kiss_fft.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zuv::neural::lpcnet {
namespace {

// The first cepstral value is stored this much too low.
constexpr float kEnergyOffset = 4;

// Both rates have bins of 50 Hz, 24000 / 480 and 16000 / 320, so one table of edges serves them.
// Eighteen bands end at edge 40, bin 160 or 8 kHz; twenty end at edge 60, bin 240 or 12 kHz.
constexpr size_t kBinsPerEdgeUnit = 4;
constexpr std::array<size_t, kMaxBands> kBandEdges = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,
                                                      12, 14, 16, 20, 24, 28, 34, 40, 48, 60};

// Wide bands sum more bins. The last band is only half a triangle, hence its own value.
constexpr std::array<float, kMaxBands> kCompensation = {
    0.8f, 1,    1,         1,     1,     1,    1,         1,         0.666667f, 0.5f,
    0.5f, 0.5f, 0.333333f, 0.25f, 0.25f, 0.2f, 0.166667f, 0.142857f, 0.1f,      0.085106f};
// Edge 40 is the middle of a full triangle from 34 to 48 among 20 bands, which gives 2 / 14 =
// 0.142857. As the last of 18 bands it has only the lower half and needs a larger factor.
constexpr float kLastOf18Compensation = 0.173913f;

// Draws a straight line between neighbouring bands. Between edges 8 and 10 lie bins 32 to 39, and
// bin 34 gets 0.75 of the lower energy and 0.25 of the upper. The bin at the last edge is not
// written, so the caller has to clear the gains first.
void interp_band_gain(std::span<Fft::Bin> gains, In energies) {
  for (size_t band = 0; band + 1 < energies.size(); ++band) {
    const size_t first = kBinsPerEdgeUnit * kBandEdges[band];
    const size_t width = kBinsPerEdgeUnit * kBandEdges[band + 1] - first;
    for (size_t j = 0; j < width; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(width);
      gains[first + j] = (1 - t) * energies[band] + t * energies[band + 1];
    }
  }
}

}  // namespace

// The size may not exceed kMaxSize, the length of the stack buffers in both transforms. Copies
// share the plan, and the last one frees it.
Fft::Fft(size_t size)
    : size_(size),
      plan_(kiss_fft_alloc(static_cast<int>(size), 0, nullptr, nullptr),
            [](kiss_fft_state* plan) { kiss_fft_free(plan); }) {
  if (!plan_) throw std::bad_alloc();
}

void Fft::forward_transform(std::span<Bin> spectrum, In samples) const {
  kiss_fft_cpx in[kMaxSize], out[kMaxSize];
  for (size_t i = 0; i < size_; ++i) in[i] = {samples[i], 0};
  kiss_fft(plan_.get(), in, out);
  const float scale = 1 / static_cast<float>(size_);
  for (size_t k = 0; k < bins(); ++k) spectrum[k] = {out[k].r * scale, out[k].i * scale};
}

void Fft::inverse_transform(Out samples, std::span<const Bin> spectrum) const {
  kiss_fft_cpx in[kMaxSize], out[kMaxSize];
  for (size_t k = 0; k < size_; ++k) {
    // The upper half of a real signal's spectrum mirrors the lower: with size 480, bin 300 is the
    // conjugate of bin 180.
    const Bin bin = k < bins() ? spectrum[k] : std::conj(spectrum[size_ - k]);
    in[k] = {bin.real(), bin.imag()};
  }
  // Going forward twice reverses time.
  kiss_fft(plan_.get(), in, out);
  // Sample 1 of 480 is found at 479. Sample 0 stays in place, as index 480 would be past the end.
  for (size_t i = 0; i < size_; ++i) samples[i] = out[i == 0 ? 0 : size_ - i].r;
}

Dct::Dct(size_t bands) : bands_(bands), basis_{} {
  for (size_t i = 0; i < bands; ++i) {
    for (size_t k = 0; k < bands; ++k) {
      const double value = std::cos(k * (i + 0.5) * std::numbers::pi / bands);
      // The smaller first column, with the factor in transform, makes the matrix orthonormal, so
      // that its transpose is its inverse.
      basis_[i * bands + k] = static_cast<float>(k == 0 ? value * std::sqrt(0.5) : value);
    }
  }
}

// The steps choose between the matrix and its transpose, which is all that tells dct from idct.
// Values from bands_ on stay zero.
Dct::Values Dct::transform(In in, size_t outStep, size_t inStep) const {
  Values out{};
  for (size_t o = 0; o < bands_; ++o) {
    for (size_t i = 0; i < bands_; ++i) out[o] += in[i] * basis_[o * outStep + i * inStep];
    out[o] *= std::sqrt(2 / static_cast<float>(bands_));
  }
  return out;
}

float lev_dur(Out lpc, In autocorrelation) {
  std::ranges::fill(lpc, 0.0f);
  float error = autocorrelation[0];
  // A silent signal has nothing to predict and would divide by zero; the coefficients stay zero.
  if (error == 0) return 0;
  for (size_t i = 0; i < lpc.size(); ++i) {
    float sum = 0;
    for (size_t j = 0; j < i; ++j) sum += lpc[j] * autocorrelation[i - j];
    // The sign makes the prediction the negated sum of coefficient times past sample.
    // Autocorrelations 1 and 0.5 give a coefficient of -0.5 and an error of 0.75.
    const float reflection = -(sum + autocorrelation[i + 1]) / error;
    lpc[i] = reflection;
    // Updates the coefficients in pairs from both ends, reading both before writing either. For
    // odd i the middle one is its own partner and gets the same value twice.
    for (size_t j = 0; j < (i + 1) / 2; ++j) {
      const float low = lpc[j], high = lpc[i - 1 - j];
      lpc[j] = low + reflection * high;
      lpc[i - 1 - j] = high + reflection * low;
    }
    error *= 1 - reflection * reflection;
  }
  return error;
}

Lpc CommonState::lpc_from_bands(In energies) const {
  std::array<Fft::Bin, k24kHz.samples + 1> gains{};
  interp_band_gain(gains, energies);
  std::array<float, 2 * k24kHz.samples> autocorrelation;
  fft_.inverse_transform(autocorrelation, gains);

  // A noise floor at -40 dB and a lag window keep the filter well conditioned.
  autocorrelation[0] =
      1.0001f * autocorrelation[0] + static_cast<float>(sizes_.window()) * 0.0021929825f;
  for (size_t lag = 1; lag <= sizes_.lpcOrder; ++lag) {
    autocorrelation[lag] *= 1 - 6e-5f * static_cast<float>(lag * lag);
  }
  Lpc lpc{};
  lev_dur(Out(lpc).first(sizes_.lpcOrder), autocorrelation);
  return lpc;
}

Lpc CommonState::lpc_from_cepstrum(In cepstrum) const {
  const size_t bands = sizes_.bands;
  Dct::Values shifted;
  Put(shifted, cepstrum.first(bands));
  shifted[0] += kEnergyOffset;
  Dct::Values energies = (bands == k24kHz.bands ? dct20_ : dct18_).idct(shifted);
  for (size_t band = 0; band < bands; ++band) {
    const bool lastOf18 = bands == k16kHz.bands && band == bands - 1;
    energies[band] =
        std::pow(10.0f, energies[band]) * (lastOf18 ? kLastOf18Compensation : kCompensation[band]);
  }
  return lpc_from_bands(In(energies).first(bands));
}

void CommonState::convert_feat_dual_rate(Out features) const {
  const float period = PeriodOf(features[k24kHz.bands]);
  const float correlation = features[k24kHz.bands + 1];
  features[0] += kEnergyOffset;
  // The second transform reads only the first 18 of the 20 band energies, which drops what lies
  // above 8 kHz.
  const Dct::Values cepstrum = dct18_.dct(dct20_.idct(features));
  Put(features, In(cepstrum).first(k16kHz.bands));
  features[0] -= kEnergyOffset;
  // A period spans two thirds as many samples at 16 kHz: feature 2 is 200 samples, which become
  // 133.3 and feature 0.667.
  features[k16kHz.bands] = PitchFeatureOf(period * (2.0f / 3));
  features[k16kHz.bands + 1] = correlation;
}

}  // namespace zuv::neural::lpcnet
