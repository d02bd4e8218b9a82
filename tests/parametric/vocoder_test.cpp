/*
 * Renders made-up speech through the vocoder's cores and measures the sound that comes out. Steady
 * and Varied make the parameters, Control picks the core, and Render starts a vocoder and collects
 * its blocks until none are left. The sound is held against a formula worked out here, against the
 * float core, or against another rendering by the same core. The last two tests drive PitchWalk
 * and CGstream directly.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "parametric/vocoder/arithmetic.h"
#include "parametric/vocoder/pitch_walk.h"
#include "parametric/vocoder/waveform_stream.h"
#include "support/audio_measures.h"

namespace zuv::test {
namespace {

using Pcm = std::vector<int16_t>;
constexpr VocoderKind kKinds[] = {kVocoderFloat, kVocoderFloatNoUnderrun, kVocoderFixed32,
                                  kVocoderFixed32NoUnderrun, kVocoderFixed64};
// Natural-log units: 5.5 alone stands for an amplitude of e^5.5, about 245. EnvelopeDb sums just
// these ten, so the rest of a 25-value row must stay 0.
constexpr float kMelCepstrum[] = {5.5f, 0.9f, -0.5f, 0.4f, 0.2f, -0.3f, 0, 0, 0, 0.15f};

// One sound throughout; unvoiced for an F0 of 0.
SpeechParameters Steady(size_t frames, float f0, float aperiodicity = -60) {
  SpeechParameters speech{Trajectory(frames, 25), Trajectory(frames, 1), Trajectory(frames, 5),
                          std::vector(frames, f0 > 0)};
  for (size_t t = 0; t < frames; ++t) {
    std::ranges::copy(kMelCepstrum, speech.spectrum[t].begin());
    std::ranges::fill(speech.aperiodicity[t], aperiodicity);
    speech.logF0[t][0] = f0 > 0 ? std::log(f0) : 0;
  }
  return speech;
}

// A gliding, breathy vowel with stretches of noise, longer than the streaming ring.
SpeechParameters Varied() {
  SpeechParameters speech = Steady(150, 100, -20);
  for (size_t t = 0; t < speech.frames(); ++t) {
    // Of each 50 frames, 35 are voiced and 15 are noise. The glide goes on beneath the noise: the
    // last voiced frame, 134, has 100 * e^0.804, about 223 Hz.
    speech.voiced[t] = t % 50 < 35;
    speech.logF0[t][0] += 0.006f * t;
    speech.spectrum[t][24] = 0.1f * std::sin(0.1f * t);
  }
  return speech;
}

_TypeCtrlParam Control(int kind, int rate = 16000, int fftLength = 512) {
  _TypeCtrlParam control;
  control.vocoderKind = kind;
  control.samplingRate = rate;
  control.fftLength = fftLength;
  return control;
}

// Initialize starts from the beginning, so one vocoder can render repeatedly. A block may come
// back partly filled, so only the count that GetFrame returns is kept; 0 ends the sound.
Pcm Render(IVocoder& vocoder, const SpeechParameters& speech, VoiceControls controls = {},
           size_t blockSize = 80) {
  vocoder.Initialize(speech, controls);
  Pcm pcm;
  Pcm block(blockSize);
  while (const size_t count = vocoder.GetFrame(block)) {
    pcm.insert(pcm.end(), block.begin(), block.begin() + count);
  }
  return pcm;
}

Pcm Render(const _TypeCtrlParam& control, const SpeechParameters& speech,
           VoiceControls controls = {}) {
  return Render(*CreateVocoder(control), speech, controls);
}

// Cuts 1200 samples from both ends to measure the steady part. The sound needs at least 2400, as
// the subtraction is unsigned.
Samples Middle(const Pcm& pcm) { return Samples(pcm).subspan(1200, pcm.size() - 2400); }

// The amplitude that a mel-cepstrum stands for, by its definition.
double EnvelopeDb(double hz, int rate, double alpha = 0.42) {
  const double w = 2 * std::numbers::pi * hz / rate;
  const double warped = w + 2 * std::atan2(alpha * std::sin(w), 1 - alpha * std::cos(w));
  double logAmplitude = 0;
  for (size_t m = 0; m < std::size(kMelCepstrum); ++m) {
    logAmplitude += kMelCepstrum[m] * std::cos(m * warped);
  }
  // From natural log to decibels: a change of 1 is 20 / ln 10, about 8.7 dB, which
  // FollowsItsControls relies on.
  return 20 * logAmplitude / std::numbers::ln10;
}

// A pulse train of unit power has harmonics of amplitude 2 / sqrt(period).
double HarmonicDb(const Pcm& pcm, int rate, double f0, double hz) {
  // Divides by that amplitude, leaving the envelope alone. At 16000 Hz an F0 of 187 has a period
  // of 85.6 samples, so an amplitude of 2 / 9.25 = 0.216 counts as 0 dB.
  return 20 * std::log10(AmplitudeAt(Middle(pcm), rate, hz) * std::sqrt(rate / f0) / 2);
}

TEST(Vocoder, SoundsHaveThePitchAndEnvelopeTheyWereGiven) {
  constexpr double kF0 = 187;  // no whole number of samples at either rate
  for (const auto& [rate, length] :
       {std::pair(16000, 512), {16000, 1024}, {24000, 512}, {24000, 1024}}) {
    SCOPED_TRACE(testing::Message() << rate << " Hz, " << length << " points");
    const Pcm vowel = Render(Control(kVocoderFloat, rate, length), Steady(80, kF0));
    // 80 frames of 80 samples at both rates: the frame period counts samples, not time.
    ASSERT_EQ(vowel.size(), 80 * 80u);
    const Pitch pitch = MeasurePitch(Middle(vowel), rate);
    EXPECT_NEAR(pitch.hz, kF0, 0.5);
    EXPECT_GT(pitch.periodicity, 0.9);
    for (double hz = kF0; hz < 0.2 * rate; hz += kF0) {
      EXPECT_NEAR(HarmonicDb(vowel, rate, kF0, hz), EnvelopeDb(hz, rate), 0.5) << hz;
    }

    const Pcm noise = Render(Control(kVocoderFloat, rate, length), Steady(300, 0));
    EXPECT_LT(MeasurePitch(Middle(noise), rate).periodicity, 0.3);
    for (double hz = 700; hz < 0.48 * rate; hz += 900) {
      EXPECT_NEAR(BandLevelDb(Middle(noise), rate, hz - 100, hz + 100), EnvelopeDb(hz, rate), 2)
          << hz;
    }
  }
}

// The float core filters unvoiced noise by a product of spectra, the fixed-point cores by a sum of
// products: both give the same noise.
TEST(Vocoder, FixedPointFollowsFloatingPoint) {
  for (const auto& [rate, length] : {std::pair(16000, 512), {16000, 1024}, {24000, 512}}) {
    for (const SpeechParameters& speech : {Varied(), Steady(100, 0)}) {
      const Pcm reference = Render(Control(kVocoderFloat, rate, length), speech);
      for (const int kind : {kVocoderFixed32, kVocoderFixed64}) {
        EXPECT_GT(SignalToNoiseDb(reference, Render(Control(kind, rate, length), speech)), 40)
            << "kind " << kind << ", " << rate << " Hz, " << length << " points";
      }
    }
  }
}

TEST(Vocoder, SamplesDependOnNothingButTheParameters) {
  const SpeechParameters speech = Varied();
  for (const int kind : {kVocoderFloat, kVocoderFixed32, kVocoderFixed64}) {
    const auto vocoder = CreateVocoder(Control(kind), Simd::Plain);
    const Pcm reference = Render(*vocoder, speech);
    // One sample at a time, a size that cuts across the 80-sample frames, and more than the whole
    // sound's 12000 samples. Reusing the vocoder also shows that Initialize leaves nothing over.
    for (const size_t blockSize : {1, 777, 100000}) {
      EXPECT_EQ(Render(*vocoder, speech, {}, blockSize), reference) << blockSize;
    }
    for (const Simd simd : {Simd::Avx2, Simd::Avx512}) {
      // A machine without the wider instructions tests its best set instead; this needs the Simd
      // values in ascending order.
      const auto vectorised = CreateVocoder(Control(kind), std::min(simd, BestSimd()));
      EXPECT_EQ(Render(*vectorised, speech), reference);
    }
    if (kind != kVocoderFixed64) {
      EXPECT_EQ(Render(Control(kind + 1), speech), reference) << "rendered at once";
    }
  }
}

TEST(Vocoder, FollowsItsControls) {
  for (const int kind : {kVocoderFloat, kVocoderFixed64}) {
    SpeechParameters speech = Steady(60, 200);
    _TypeCtrlParam control = Control(kind);
    const auto vocoder = CreateVocoder(control);
    const auto pitch = [&](float shift) {
      return MeasurePitch(Middle(Render(*vocoder, speech, {.pitchShift = shift})), 16000, 50).hz;
    };
    EXPECT_NEAR(pitch(50), 250, 1);
    // 200 - 190 would be 10 Hz, but the pitch stops at a floor of 60.
    EXPECT_NEAR(pitch(-190), 60, 1);
    // Gain 2 adds about 6 dB, and the overridden warping matches an alpha of 0.24. 1400 Hz is the
    // seventh harmonic of 200.
    EXPECT_NEAR(HarmonicDb(Render(*vocoder, speech, {.overridesWarping = true, .gain = 2}), 16000,
                           200, 1400),
                EnvelopeDb(1400, 16000, 0.24) + 6, 0.5);
    // Without an F0 the base is 120 Hz, whatever logF0 holds; 120 - 120.5 is below zero and ends
    // at the same floor.
    speech.hasF0 = false;
    EXPECT_NEAR(pitch(0), 120, 1);
    EXPECT_NEAR(pitch(-120.5f), 60, 1);

    speech = Steady(60, 200);
    control.hasSpectrumOffsets = 1;
    control.spectrumOffsets.count = 100000;
    // The offset of -1 is set in both number forms, the second with 18 fraction bits. At 31.25 Hz
    // per bin, 64 bins end just below 2000 Hz: 1000 Hz drops by 8.7 dB and 3000 Hz stays, even
    // with a count of 100000.
    std::fill_n(control.spectrumOffsets.values.begin(), 64, -1);
    std::fill_n(control.spectrumOffsets.valuesQ18.begin(), 64, -(1 << 18));
    const Pcm offset = Render(control, speech);
    EXPECT_NEAR(HarmonicDb(offset, 16000, 200, 1000), EnvelopeDb(1000, 16000) - 8.7, 0.5);
    EXPECT_NEAR(HarmonicDb(offset, 16000, 200, 3000), EnvelopeDb(3000, 16000), 0.5);

    control.hasBandOffsets = 1;
    control.bandOffsets.values.fill(60);
    EXPECT_LT(MeasurePitch(Middle(Render(control, speech)), 16000).periodicity, 0.4);
    // Equal to the first coefficient: a frame right at the threshold is already silent.
    control.silenceThreshold = kMelCepstrum[0];
    EXPECT_EQ(Peak(Render(control, speech)), 0);
  }
}

TEST(Vocoder, OnlyThe64BitCoreTakesCoefficientsAboveEight) {
  SpeechParameters speech = Steady(40, 200);
  for (size_t t = 0; t < speech.frames(); ++t) speech.spectrum[t][0] = 8.2f;
  const VoiceControls quiet{.gain = 0.25f};
  EXPECT_GT(SignalToNoiseDb(Render(Control(kVocoderFloat), speech, quiet),
                            Render(Control(kVocoderFixed64), speech, quiet)),
            30);
}

TEST(Vocoder, SurvivesAnyNumbers) {
  for (const float wild : {NAN, INFINITY, -INFINITY, 1e30f, -40.0f}) {
    SpeechParameters speech = Steady(6, 100, wild);
    speech.voiced = {true, true, false, false, false, false};
    for (size_t t = 0; t < speech.frames(); ++t) speech.spectrum[t][t] = speech.logF0[t][0] = wild;
    for (const int kind : kKinds) {
      _TypeCtrlParam control = Control(kind, 1, 77);
      control.framePeriod = 2000;
      EXPECT_EQ(Render(control, speech, {false, wild, wild, wild}).size(), 12000u);
    }
  }
  EXPECT_EQ(FloatArithmetic::ToPcm(32767.9f, 1), 32767);
  // Out of range gives 32766, one less than the 32767 that 32767.9 is cut down to, so a plain
  // clamp would fail here.
  EXPECT_EQ(FloatArithmetic::ToPcm(1e30f, 1), 32766);
  EXPECT_EQ(FloatArithmetic::ToPcm(-40000, 1), -32767);
  EXPECT_EQ(FloatArithmetic::ToPcm(NAN, 1), 0);
}

TEST(PitchWalk, BridgesShortGapsAndStartsPulsesOnTheirFrame) {
  SpeechParameters speech = Steady(30, 100);
  speech.logF0[4][0] = std::log(200.0f);
  for (const size_t t : {1, 10, 11, 12, 13}) speech.voiced[t] = false;
  PitchWalk walk({16000, 80, 512, 40, 400});
  walk.Start(speech, 0);
  // Frame 0 has 16000 / 100 = 160 samples and frame 4 has 16000 / 200 = 80. The periods between
  // fall evenly by 20, across the unvoiced frame 1 and the two frames given 100 Hz.
  EXPECT_THAT(walk.periods().first(5),
              testing::Pointwise(testing::FloatNear(0.01f), {160, 140, 120, 100, 80}));
  while (walk.Step().voiced) ASSERT_FALSE(walk.done());
  WavePlace place;
  while (!place.voiced) place = walk.Step();
  // The gap from frame 10 to 13 is too long to bridge, so pulses begin again with frame 14, at 14
  // * 80 + 1 = 1121.
  EXPECT_EQ(place.start, 14 * 80 + 1u);
}

TEST(WaveformStream, PadsOnlyStandardBlocksAndReportsItsState) {
  CGstream stream;
  Pcm block(80, 7);
  int count = 0;
  EXPECT_EQ(stream.STEP(&count, block.data(), 80), 9012u);
  _TypeCtrlParam control = Control(9, 16000, 256);
  control.framePeriod = 37;
  control.gain = 0;
  stream.OnModelLoaded(control);
  EXPECT_EQ(control.gain, 1);
  EXPECT_EQ(stream.STEP(&count, nullptr, 80), 9011u);

  const SpeechParameters speech = Steady(1, 100);
  // 64 must come first: it leaves the 7 that follows the frame's 37 samples, while 80 overwrites
  // it with a zero.
  for (const int size : {64, 80}) {
    stream.Initialize(speech, {});
    EXPECT_EQ(stream.STEP(&count, block.data(), size), kResultOk);
    EXPECT_EQ(count, 37);
    EXPECT_EQ(block[37], size == 80 ? 0 : 7);
    EXPECT_EQ(stream.STEP(&count, block.data(), 64), 9010u);
  }
}

}  // namespace
}  // namespace zuv::test
