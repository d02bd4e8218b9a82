// Plain, slow measures of 16-bit audio, independent of the library's own signal processing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zuv::test {

using Samples = std::span<const int16_t>;

// Root mean square and largest magnitude, in PCM units; 0 for no samples.
double Rms(Samples samples);
int Peak(Samples samples);

// How far the difference of two equally long signals lies below `reference`, in dB.
double SignalToNoiseDb(Samples reference, Samples other);

struct Pitch {
  double hz = 0;
  // The normalised autocorrelation at that pitch: near 1 for a vowel, below 0.5 for noise.
  double periodicity = 0;
};

// The pitch of a steady stretch, which must be longer than two periods of `lowestHz`.
Pitch MeasurePitch(Samples samples, int rate, double lowestHz = 60, double highestHz = 500);

// The pitch of each loud frame of running speech (RMS at least that of the whole): frames of 40 ms,
// or of two periods of `lowestHz` if that is longer.
std::vector<Pitch> PitchTrack(Samples samples, int rate, double lowestHz = 60,
                              double highestHz = 500);

// The median pitch and the median periodicity of PitchTrack; zeros for silence.
Pitch MedianPitch(Samples samples, int rate, double lowestHz = 60, double highestHz = 500);

// The amplitude of the sinusoid of frequency `hz`, in PCM units (Hann window over all samples).
double AmplitudeAt(Samples samples, int rate, double hz);

// The mean power spectrum of half-overlapping Hann frames: frameLength / 2 + 1 bins, bin k at
// k * rate / frameLength Hz, scaled so that white noise reads its variance in every bin.
std::vector<double> PowerSpectrum(Samples samples, int frameLength = 512);

// The mean of PowerSpectrum from `lowHz` to `highHz`, in dB.
double BandLevelDb(Samples samples, int rate, double lowHz, double highHz);

// The frequency of the largest bin of PowerSpectrum.
double StrongestHz(Samples samples, int rate, int frameLength = 512);

}  // namespace zuv::test
