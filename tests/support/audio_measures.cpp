/*
 * Measures level, pitch and spectral content of integer sample buffers. Levels and pitch rest on
 * dot products: pitch takes the lag at which a frame best correlates with itself, then medians
 * over the loud frames. Spectral figures window the samples and evaluate one frequency at a time,
 * averaging over half-overlapping frames where a whole spectrum is needed. The functions share no
 * state, so they can be called in any order.
 */
#include "support/audio_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace zuv::test {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Summing in int64_t keeps long buffers from overflowing int; b must be at least as long as a.
double Dot(Samples a, Samples b) {
  return static_cast<double>(std::inner_product(a.begin(), a.end(), b.begin(), int64_t{0}));
}

// Normalized by both energies, so a change in loudness between the two stretches does not lower
// the result. Needs lag + length within samples; silence gives 0.
double Correlation(Samples samples, size_t lag, size_t length) {
  const Samples early = samples.first(length);
  const Samples late = samples.subspan(lag, length);
  const double energy = std::sqrt(Dot(early, early) * Dot(late, late));
  return energy > 0 ? Dot(early, late) / energy : 0;
}

std::vector<double> HannWindowed(Samples samples) {
  std::vector<double> windowed(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    windowed[i] = samples[i] * (0.5 - 0.5 * std::cos(kTwoPi * i / samples.size()));
  }
  return windowed;
}

// The squared magnitude of the Fourier transform at one frequency (Goertzel's recurrence).
double PowerAt(std::span<const double> signal, double cyclesPerSample) {
  const double coefficient = 2 * std::cos(kTwoPi * cyclesPerSample);
  double last = 0;
  double beforeLast = 0;
  for (const double x : signal) {
    const double next = x + coefficient * last - beforeLast;
    beforeLast = last;
    last = next;
  }
  // Rounding can leave a tiny negative value, which would become NaN in the square root of
  // AmplitudeAt.
  return std::max(0.0, last * last + beforeLast * beforeLast - coefficient * last * beforeLast);
}

double Median(std::vector<Pitch> track, double Pitch::*field) {
  if (track.empty()) return 0;
  std::ranges::sort(track, {}, field);
  // With an even count this is the upper of the middle two: of 4 entries, the third smallest.
  return track[track.size() / 2].*field;
}

}  // namespace

double Rms(Samples samples) {
  return samples.empty() ? 0 : std::sqrt(Dot(samples, samples) / samples.size());
}

int Peak(Samples samples) {
  int peak = 0;
  for (const int sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

double SignalToNoiseDb(Samples reference, Samples other) {
  if (reference.size() != other.size()) return -HUGE_VAL;
  const double signal = Dot(reference, reference);
  // The energy of the difference, expanded as |r - o|² = r² - 2ro + o². Identical buffers give 0
  // and so an infinite ratio.
  const double noise = signal - 2 * Dot(reference, other) + Dot(other, other);
  return noise > 0 ? 10 * std::log10(signal / noise) : HUGE_VAL;
}

Pitch MeasurePitch(Samples samples, int rate, double lowestHz, double highestHz) {
  const auto shortest = std::max<size_t>(2, rate / highestHz);
  const auto longest = static_cast<size_t>(rate / lowestHz) + 1;
  if (samples.size() <= longest + 1) return {};

  // Runs one lag past longest, so that each candidate has a right neighbour. At 16000 Hz and 50 to
  // 400 Hz, candidates are lags 40 to 321 and r is filled from 39 to 322.
  std::vector<double> r(longest + 2);
  for (size_t lag = shortest - 1; lag < r.size(); ++lag) {
    r[lag] = Correlation(samples, lag, samples.size() - longest - 1);
  }
  // Every multiple of the period correlates too, so take the first peak that is nearly the best.
  const double best = *std::max_element(r.begin() + shortest, r.end() - 1);
  for (size_t lag = shortest; lag <= longest; ++lag) {
    if (r[lag] < 0.9 * best || r[lag] <= r[lag - 1] || r[lag] < r[lag + 1]) continue;
    // Fits a parabola through the three points for a fractional lag. The strict rise on the left
    // keeps the divisor nonzero. Values 0.8, 1.0, 0.9 shift the peak by about 0.17 towards the
    // higher neighbour.
    const double vertex = 0.5 * (r[lag - 1] - r[lag + 1]) / (r[lag - 1] - 2 * r[lag] + r[lag + 1]);
    return {rate / (lag + vertex), r[lag]};
  }
  return {};
}

std::vector<Pitch> PitchTrack(Samples samples, int rate, double lowestHz, double highestHz) {
  // 40 ms, or two periods of a lower pitch.
  const size_t frameLength = std::max<size_t>(rate / 25, 2 * rate / lowestHz);
  // The 0.99 lets frames of a steady tone pass despite small variations, and the floor of 1
  // rejects digital silence.
  const double loud = std::max(1.0, 0.99 * Rms(samples));
  std::vector<Pitch> track;
  for (size_t at = 0; at + frameLength <= samples.size(); at += frameLength / 2) {
    const Samples frame = samples.subspan(at, frameLength);
    if (Rms(frame) >= loud) track.push_back(MeasurePitch(frame, rate, lowestHz, highestHz));
  }
  return track;
}

Pitch MedianPitch(Samples samples, int rate, double lowestHz, double highestHz) {
  const auto track = PitchTrack(samples, rate, lowestHz, highestHz);
  // The two medians are taken separately and may come from different frames.
  return {Median(track, &Pitch::hz), Median(track, &Pitch::periodicity)};
}

double AmplitudeAt(Samples samples, int rate, double hz) {
  if (samples.empty()) return 0;
  // A Hann window averages 0.5 and a sine splits between two frequencies, so amplitude A yields
  // magnitude A * N / 4, which the factor 4 / N undoes.
  return 4 * std::sqrt(PowerAt(HannWindowed(samples), hz / rate)) / samples.size();
}

std::vector<double> PowerSpectrum(Samples samples, int frameLength) {
  constexpr double kHannPower = 0.375;
  std::vector<double> power(frameLength / 2 + 1);
  int frames = 0;
  for (size_t at = 0; at + frameLength <= samples.size(); at += frameLength / 2, ++frames) {
    const auto frame = HannWindowed(samples.subspan(at, frameLength));
    for (size_t k = 0; k < power.size(); ++k) power[k] += PowerAt(frame, 1.0 * k / frameLength);
  }
  // Dividing by the window's mean square makes white noise read as its variance in each bin. Input
  // shorter than a frame leaves zeros.
  for (double& bin : power) bin /= std::max(frames, 1) * kHannPower * frameLength;
  return power;
}

double BandLevelDb(Samples samples, int rate, double lowHz, double highHz) {
  constexpr int kFrameLength = 512;
  const auto power = PowerSpectrum(samples, kFrameLength);
  const auto bin = [&](double hz) {
    return power.begin() +
           std::clamp<long>(std::lround(hz * kFrameLength / rate), 0, kFrameLength / 2);
  };
  // Both edge bins are included: at 16000 Hz, 1000 to 2000 Hz averages the 33 bins 32 to 64.
  const auto first = bin(lowHz);
  const auto end = bin(highHz) + 1;
  return 10 * std::log10(std::accumulate(first, end, 0.0) / (end - first));
}

// Resolves only to rate / frameLength, with no interpolation between bins; silence gives 0.
double StrongestHz(Samples samples, int rate, int frameLength) {
  const auto power = PowerSpectrum(samples, frameLength);
  return 1.0 * (std::ranges::max_element(power) - power.begin()) * rate / frameLength;
}

}  // namespace zuv::test
