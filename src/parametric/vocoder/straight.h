// The vocoder core: renders a chunk of speech as overlapping waves of one FFT length each.
//
// A voiced wave is a pulse mixed, band by band, with noise; an unvoiced wave is noise alone. Both
// are shaped by the frame's spectral envelope and have their onset in the middle.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

#include "parametric/vocoder/envelope.h"
#include "parametric/vocoder/gather.h"
#include "parametric/vocoder/pitch_walk.h"
#include "parametric/vocoder/vocoder.h"

namespace zuv {

template <typename Arithmetic>
class IVocoder_STRAIGHT : public IVocoder {
 public:
  using A = Arithmetic;
  using Value = typename A::Value;
  using Stored = typename A::Stored;
  using Sum = typename A::Sum;

  IVocoder_STRAIGHT(const typename A::Constants& constants, const _TypeCtrlParam& control,
                    Simd simd)
      : constants_(constants),
        control_(control),
        simd_(simd),
        length_(constants.fftLength),
        walk_({control.samplingRate, static_cast<size_t>(control.framePeriod), length_,
               constants.GetMinimumPitch(), constants.GetMaximumPitch()}),
        random_(constants),
        fft_(length_),
        realFft_(fft_),
        envelopes_(constants, fft_) {}

 protected:
  // Adds a windowed wave to the output, from sample `start` on.
  virtual void AddWave(size_t start, std::span<const Stored> wave) = 0;

  // Returns the chunk's length in samples.
  size_t StartChunk(const SpeechParameters& speech, const VoiceControls& controls) {
    constexpr float kOverridingAlpha = 0.24f;
    speech_ = &speech;
    gain_ = A::Gain(controls.gain);
    random_.initialize();
    walk_.Start(speech, controls.pitchShift);
    envelopes_.Prepare(controls.overridesWarping ? kOverridingAlpha : controls.alpha,
                       speech.spectrum.order(), SpectrumOffsets());
    return speech.frames() * control_.framePeriod;
  }

  const PitchWalk& walk() const { return walk_; }

  // One step of the walk, which adds a wave unless its frame is silent.
  void SynthesizeWave() {
    const WavePlace place = walk_.Step();
    const auto melCepstrum = speech_->spectrum[place.frame];
    if (!(melCepstrum[0] > control_.silenceThreshold)) return;
    RunWith(simd_, [&] {
      envelopes_.Compute(melCepstrum, envelope_);
      place.voiced ? RenderVoiced(place) : RenderUnvoiced(place);
    });
    AddWave(place.start, std::span(wave_).first(length_));
  }

  void AddTo(Stored* __restrict sums, std::span<const Stored> wave) const {
    RunWith(simd_, [&] {
      for (size_t i = 0; i < wave.size(); ++i) sums[i] += wave[i];
    });
  }

  void ToPcm(std::span<const Stored> samples, int16_t* __restrict pcm) const {
    RunWith(simd_, [&] {
      for (size_t i = 0; i < samples.size(); ++i) pcm[i] = A::ToPcm(samples[i], gain_);
    });
  }

  // The same, leaving zeros behind for the waves that are added next.
  void MoveToPcm(std::span<Stored> samples, int16_t* __restrict pcm) const {
    RunWith(simd_, [&] {
      for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = A::ToPcm(samples[i], gain_);
        samples[i] = 0;
      }
    });
  }

 private:
  static constexpr size_t kFilterBlock = 64;

  struct Phasors {
    WorkArray<Stored> re;
    WorkArray<Stored> im;
  };

  struct Mix {
    Value noise;
    Value pulse;
  };

  std::span<const Stored> SpectrumOffsets() const {
    if (!control_.hasSpectrumOffsets) return {};
    const std::span<const Stored> all = A::SpectrumOffsets(control_);
    return all.first(std::clamp<int>(control_.spectrumOffsets.count, 0, all.size()));
  }

  int32_t PhasorIndex(Value phase) const {
    return constants_.GetCodebookIndex_SinCos(phase + A::kPi);
  }

  // Table lookups, gathered in a loop of their own so that the arithmetic around them vectorises.
  void LookUpPhasors(const int32_t* indexes, size_t count, Phasors& phasors) const {
    Gather(simd_, constants_.negatedCosine.data(), indexes, count, phasors.re.data());
    Gather(simd_, constants_.negatedSine.data(), indexes, count, phasors.im.data());
  }

  // The amplitudes of the envelope's first `count` bins, in Q10.
  void LookUpMagnitudes(size_t count) {
    for (size_t k = 0; k < count; ++k) indexes_[k] = constants_.ExponentialIndex(envelope_.re[k]);
    const auto* exponential = constants_.exponential.values.data();
    if constexpr (std::is_same_v<Value, Stored>) {
      Gather(simd_, exponential, indexes_.data(), count, magnitudes_.data());
    } else {
      for (size_t k = 0; k < count; ++k) magnitudes_[k] = exponential[indexes_[k]];
    }
  }

  size_t WholePeriod(const WavePlace& place) const {
    return std::min(static_cast<size_t>(place.period + 0.5f), length_);
  }

  // `count` samples of noise without their mean, then zeros.
  void DrawNoise(size_t count) {
    random_.gaussian_rand(std::span(noise_.re).first(count));
    Sum sum = 0;
    for (size_t i = 0; i < count; ++i) sum += noise_.re[i];
    const Value mean = sum / static_cast<Sum>(count);
    for (size_t i = 0; i < count; ++i) noise_.re[i] -= mean;
    std::fill_n(noise_.re.begin() + count, length_ - count, 0);
  }

  // The weights of noise and pulse in one band, in Q18; their squares add up to about 1.
  Mix BandMix(size_t frame, size_t band) const {
    float decibels = speech_->aperiodicity[frame][band] + control_.aperiodicityOffset;
    if (control_.hasBandOffsets) decibels += control_.bandOffsets.values[band];
    const float level = std::pow(10.0f, decibels * 0.05f);
    const float noise = level < 0.01f ? 0.001f : std::min(1.0f, 1.6f * level - 0.015f);
    return {A::FromFloat(noise, 18), constants_.sqrt_ap(1 - noise * noise)};
  }

  void RenderVoiced(const WavePlace& place) {
    const size_t bins = length_ / 2 + 1;
    const size_t period = WholePeriod(place);
    DrawNoise(period);
    if constexpr (A::kIsFloat) {
      realFft_.Transform(noise_.re, noise_);
    } else {
      std::fill_n(noise_.im.begin(), length_, 0);
      fft_.Transform(noise_, bins);
    }

    const auto gainRow = constants_.gainRow(period);
    std::fill_n(lowGain_.begin(), bins, A::FromFloat(1, 18));
    std::copy_n(gainRow.begin(), std::min(gainRow.size(), bins), lowGain_.begin());

    LookUpMagnitudes(bins);
    LookUpVoicedPhasors(random_.mmz(), A::FromFloat(place.fraction, 18), bins);
    const Value amplitude = constants_.sqrt_pitch(place.period);
    const auto edges = constants_.bandEdges();
    for (size_t band = 0; band < kAperiodicityBands; ++band) {
      MixBins(edges[band], edges[band + 1], BandMix(place.frame, band), amplitude);
    }
    InvertSpectrum();
    WindowWave(23);
  }

  // The fraction of a sample, `delay`, delays both parts; only the pulse is dispersed.
  void LookUpVoicedPhasors(const Stored* dispersion, Value delay, size_t count) {
    const Stored* slope = constants_.phaseSlope.data();
    for (size_t k = 0; k < count; ++k) {
      const Value phase = envelope_.im[k] - A::Product(slope[k], delay, 18);
      indexes_[k] = PhasorIndex(phase);
      pulseIndexes_[k] = PhasorIndex(phase - dispersion[k]);
    }
    LookUpPhasors(indexes_.data(), count, ofNoise_);
    LookUpPhasors(pulseIndexes_.data(), count, ofPulse_);
  }

  // The pulse's amplitude grows with the root of the period, which keeps the power the same at
  // every pitch. The result is Q7.
  void MixBins(size_t first, size_t end, Mix mix, Value amplitude) {
    for (size_t k = first; k < end; ++k) {
      const Value magnitude = magnitudes_[k];
      const auto mixed = [&](Stored pulse, Value noise) -> Value {
        const Value periodic =
            A::Product(A::Product(A::Turn(lowGain_[k], pulse), mix.pulse, 18), amplitude, 18);
        return A::Product(periodic + A::Product(noise, mix.noise, 18), magnitude, 21);
      };
      const Value re = noise_.re[k];
      const Value im = noise_.im[k];
      const Stored cosine = ofNoise_.re[k];
      const Stored sine = ofNoise_.im[k];
      SetBin(k, mixed(ofPulse_.re[k], A::Turn(re, cosine) - A::Turn(im, sine)),
             mixed(ofPulse_.im[k], A::Turn(im, cosine) + A::Turn(re, sine)));
    }
  }

  void RenderUnvoiced(const WavePlace& place) {
    const size_t bins = length_ / 2 + 1;
    LookUpMagnitudes(bins);
    for (size_t k = 0; k < bins; ++k) indexes_[k] = PhasorIndex(envelope_.im[k]);
    LookUpPhasors(indexes_.data(), bins, ofNoise_);
    for (size_t k = 0; k < bins; ++k) {
      const Value magnitude = magnitudes_[k];  // Q10
      SetBin(k, A::Turn(magnitude, ofNoise_.re[k]), A::Turn(magnitude, ofNoise_.im[k]));
    }
    const size_t count = WholePeriod(place);
    if constexpr (A::kIsFloat) {
      FilterNoiseBySpectrum(count);
    } else {
      InvertSpectrum();
      DrawNoise(count);
      FilterNoise(count);
    }
    WindowWave(32);
  }

  // Real and imaginary part change places, which makes the forward transform an inverse one.
  void SetBin(size_t k, Value re, Value im) {
    swapped_.re[k] = im;
    swapped_.im[k] = re;
  }

  // From bins 0 to N/2 to signal_, with time 0 moved to its middle.
  void InvertSpectrum() {
    const size_t half = length_ / 2;
    if constexpr (A::kIsFloat) {
      return realFft_.Invert(swapped_.im.data(), swapped_.re.data(), signal_.data(), true);
    }
    for (size_t k = 1; k < half; ++k) SetBin(2 * half - k, swapped_.im[k], -swapped_.re[k]);
    fft_.TransformToImaginary(swapped_);
    const int log2Length = fft_.log2Length();
    for (size_t t = 0; t < half; ++t) signal_[t] = A::Shift(swapped_.im[t + half], log2Length);
    for (size_t t = 0; t < half; ++t) signal_[t + half] = A::Shift(swapped_.im[t], log2Length);
  }

  // Convolves the impulse response in signal_ with the noise, in place, giving Q16. Going backwards
  // a block at a time, no sample is overwritten before its last use.
  void FilterNoise(size_t count) {
    for (size_t blocks = (length_ - count + kFilterBlock - 1) / kFilterBlock; blocks-- > 0;) {
      Value* block = signal_.data() + count + blocks * kFilterBlock;
      Sum sums[kFilterBlock] = {};
      for (size_t j = 0; j < count; ++j) {
        const Value* response = block - j;
        const Value noise = noise_.re[j];
        for (size_t i = 0; i < kFilterBlock; ++i) sums[i] += A::Product(noise, response[i], 12);
      }
      std::copy_n(sums, kFilterBlock, block);
    }
    std::fill_n(signal_.begin(), count, 0);
  }

  // The same for floating point, in the frequency domain: the samples that FilterNoise keeps are
  // those of a circular convolution, which is a product of spectra.
  void FilterNoiseBySpectrum(size_t count) {
    DrawNoise(count);
    realFft_.Transform(noise_.re, noise_);
    for (size_t k = 0, half = length_ / 2; k <= half; ++k) {
      const Value re = swapped_.im[k];
      const Value im = swapped_.re[k];
      const Value noiseRe = noise_.re[k];
      const Value noiseIm = noise_.im[k];
      noise_.re[k] = re * noiseRe - im * noiseIm;
      noise_.im[k] = re * noiseIm + im * noiseRe;
    }
    realFft_.Invert(noise_.re.data(), noise_.im.data(), signal_.data(), true);
    std::fill_n(signal_.begin(), count, 0);
  }

  // The shift takes signal_ times the window to Q15.
  void WindowWave(int shift) {
    const Stored* window = constants_.window.data();
    for (size_t t = 0, n = length_; t < n; ++t) wave_[t] = A::Product(signal_[t], window[t], shift);
  }

  const typename A::Constants& constants_;
  const _TypeCtrlParam control_;
  const Simd simd_;
  const size_t length_;
  const SpeechParameters* speech_ = nullptr;
  Stored gain_ = 0;
  PitchWalk walk_;
  RandomSequences<Stored> random_;
  Fft<A> fft_;
  RealFft<A> realFft_;
  std::conditional_t<A::kIsFloat, TabulatedEnvelope, CepstralEnvelope<A>> envelopes_;

  ComplexArray<Value> envelope_;
  ComplexArray<Value> noise_;
  ComplexArray<Value> swapped_;
  WorkArray<Value> lowGain_{};
  WorkArray<Value> magnitudes_{};
  WorkArray<int32_t> indexes_{};
  WorkArray<int32_t> pulseIndexes_{};
  Phasors ofNoise_{};
  Phasors ofPulse_{};
  alignas(64) std::array<Value, kLongFft + kFilterBlock> signal_{};
  WorkArray<Stored> wave_{};
};

}  // namespace zuv
