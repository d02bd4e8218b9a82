/*
 * Derives conditions for a whole frame with the frame network, then lets the sample network draw
 * one excitation after another, each added to a prediction from the samples before it. The
 * prediction, the filter memories and the last classes in signal_ carry over between frames, so
 * frames must arrive in order. init() resets them and has to come before the first frame, as the
 * constructor does not call it.
 */
#include "port/neural/lpcnet/vocoder.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

#include "port/xml/xstring.h"

namespace zuv::neural::lpcnet {
namespace {

// In percent.
constexpr float kSlowestRate = 20;
constexpr float kFastestRate = 500;
constexpr float kLoudestVolume = 1000;

constexpr float kDeemphasis = 0.85f;
// The DC blocker in addSample(). The gain is (1 + pole) / 2, so that the highest frequency keeps
// its level.
constexpr float kDcPole = 0.98699496f;
constexpr float kDcGain = 0.99349748f;

// A filter that has blown up gives NaN, which must not be heard as a full-scale step.
int16_t ToSample(float value) {
  if (std::isnan(value)) return 0;
  // Rounds to the nearest, halves upwards: 2.5 gives 3 and -2.5 gives -2. The clamp must come
  // first, as converting a float beyond the range of int16_t is undefined.
  return static_cast<int16_t>(std::floor(ClampNumber(value, -INT16_MAX, INT16_MAX) + 0.5f));
}

Clipping Clip(std::string_view control, float& value, float low, float high) {
  if (value >= low && value <= high) return Clipping::None;
  const float given = std::exchange(value, ClampNumber(value, low, high));
  std::puts(fmt::format("{}({:.3f}) is out of range [{:.1f}, {:.1f}]. it is clipped to {:.1f}.",
                        control, given, low, high, value)
                .c_str());
  return given > high ? Clipping::Lowered : Clipping::Raised;
}

float PercentOf(float semitones) { return std::exp2(semitones / 12) * 100; }

}  // namespace

LPCNetState::LPCNetState(const LPCNetModel& model)
    : model_(model),
      frameNetwork_(model),
      sampleNetwork_(model),
      toneRemover_(model.toneSearches),
      gain_(model.volumeFactor) {
  set_lpcnet_rate(100);
  set_lpcnet_spk_id(std::max(model.fixedSpeaker, 0));
}

void LPCNetState::init() {
  toneRemover_ = HTRState(model_.toneSearches);
  signal_ = {};
  const int zero = (1 << model_.embeddingBits) / 2;
  signal_.classes.fill({zero, zero, zero});
  frameNetwork_.reset();
  sampleNetwork_.reset();
  // Runs after the resets, which would wipe its effect. Pitch and speaker settings made earlier
  // already act on these frames.
  for (int frame = 0; frame < model_.warmUpFrames; ++frame) advanceFrame(model_.silenceFrame());
}

Clipping LPCNetState::set_lpcnet_rate(float percent) {
  const Clipping clipping = Clip("speaking rate", percent, kSlowestRate, kFastestRate);
  const float samples = static_cast<float>(model_.sizes.samples) / model_.rateFactor;
  // Whole bunches only, as synthesize() steps by bunchSize: 160 samples at 200 percent with
  // bunches of 3 give 80 / 3 = 26 bunches, so 78 samples.
  const size_t bunches = static_cast<size_t>(samples * 100 / percent) / model_.bunchSize;
  frameSize_ = std::max<size_t>(bunches, 1) * model_.bunchSize;
  return clipping;
}

Clipping LPCNetState::set_lpcnet_volume(float percent) {
  const Clipping clipping = Clip("volume gain", percent, 0, kLoudestVolume);
  gain_ = percent * 0.01f * model_.volumeFactor;
  return clipping;
}

Clipping LPCNetState::set_lpcnet_pitch_semitone(float semitones) {
  const Clipping clipping = Clip("pitch_rate", semitones, -model_.pitchRange, model_.pitchRange);
  const float step = model_.semitoneStep;
  // Rounds to the nearest step: with steps of 2, a shift of 3 gives floor((1 + 3) / 2) = 2.
  const float steps = std::floor((0.5f * step + semitones) / step);
  coarsePitchShift_ = port::TruncateToInt(steps);
  // With a coarse table the whole steps are left to its rows and the rate takes only the rest,
  // here 3 - 4 = -1 semitone; otherwise the steps would count twice.
  pitchRate_ = PercentOf(model_.coarsePitch ? semitones - steps * step : semitones);
  return clipping;
}

Clipping LPCNetState::set_lpcnet_pitch_rate(float percent) {
  const float range = model_.pitchRange;
  const Clipping clipping = Clip("pitch_rate", percent, PercentOf(-range), PercentOf(range));
  // Rounding may carry a rate at its limit a hair beyond it, which is not worth a second message.
  set_lpcnet_pitch_semitone(ClampNumber(12 * std::log2(percent / 100), -range, range));
  return clipping;
}

SpeakerChoice LPCNetState::set_lpcnet_spk_id(int id) {
  if (model_.speakerCount == 0) return SpeakerChoice::NoSpeakers;
  // Checked before the fixed speaker, so an id beyond the count is OutOfRange even there. A
  // refusal leaves speaker_ as it was.
  if (id < 0 || static_cast<size_t>(id) >= model_.speakerCount) return SpeakerChoice::OutOfRange;
  if (model_.fixedSpeaker >= 0 && id != model_.fixedSpeaker) {
    std::printf(
        "WARNING: This model contains the fixed spk_id(%d). cannot change to another id(%d)\n\n",
        model_.fixedSpeaker, id);
    return SpeakerChoice::Fixed;
  }
  speaker_ = id;
  return SpeakerChoice::Made;
}

void LPCNetState::adjust_pitch(float& pitchFeature) const {
  float period = PeriodOf(pitchFeature);
  if (pitchRate_ != 100) period = period * 100 / pitchRate_;
  pitchFeature = PitchFeatureOf(ClampNumber(period, static_cast<float>(model_.minPitchPeriod),
                                            static_cast<float>(model_.maxPitchPeriod - 1)));
}

int LPCNetState::get_pitch_shift_index() const {
  const int rows = static_cast<int>(model_.coarsePitch.rows());
  return std::min(coarsePitchShift_, rows) + rows / 2;
}

void LPCNetState::advanceFrame(In given) {
  std::array<float, kMaxFeatures> copy;
  Put(copy, given.first(model_.inputFeatures()));
  const Out features = Out(copy).first(model_.sizes.features());
  // Must come before the pitch is touched, as the index below counts in the network's layout.
  if (model_.inputFeatures() != features.size()) model_.common.convert_feat_dual_rate(copy);
  adjust_pitch(features[model_.sizes.bands]);
  frameNetwork_.run(features, get_pitch_shift_index(), speaker_);
  // Negated so that NaN also counts as sound. Once set, the flag holds until init(), so later
  // silence is synthesized too.
  if (!(features[0] < model_.silenceThreshold)) signal_.started = true;
}

std::span<const int16_t> LPCNetState::synthesize(In features) {
  advanceFrame(features);
  if (!signal_.started) return {};

  samples_.resize(frameSize_);
  for (size_t first = 0; first < frameSize_; first += model_.bunchSize) {
    synthesizeBunch(Out(samples_).subspan(first, model_.bunchSize));
  }
  if (model_.toneRemover != 0) toneRemover_.hf_tone_remover(samples_);
  pcm_.resize(frameSize_);
  std::ranges::transform(samples_, pcm_.begin(), ToSample);
  return pcm_;
}

void LPCNetState::synthesizeBunch(Out samples) {
  const std::span classes(signal_.classes.data(), samples.size());
  sampleNetwork_.run_sample_network(conditions(), classes, speaker_);
  for (size_t slot = 0; slot < samples.size(); ++slot) {
    if (slot > 0) sampleNetwork_.advanceTo(slot, classes[slot - 1].excitation);
    samples[slot] = addSample(slot, drawExcitation(slot)) * gain_;
  }
  // The next bunch is fed with embedding classes: from 10 bits to 8, class 1023 becomes 255. This
  // waits until after the loop because advanceTo() takes the excitation at full width.
  const int excess = std::max(model_.bits - model_.embeddingBits, 0);
  for (SampleClasses& sample : classes) {
    sample = {sample.signal >> excess, sample.prediction >> excess, sample.excitation >> excess};
  }
}

// The more periodic a frame is, the less noise its excitation gets.
float LPCNetState::drawExcitation(size_t slot) {
  const float correlation = conditions().pitchCorrelation;
  int& drawn = signal_.classes[slot].excitation;
  if (model_.samplesLogistic()) {
    float temperature = model_.temperature;
    if (model_.highwayMode == 3 && model_.bunchSize == 3) {
      temperature = std::max(0.55f, temperature - 0.4f * correlation);
    }
    const float excitation =
        std::trunc(signal_.sampler.sample_from_mol(sampleNetwork_.logistic(slot), temperature));
    drawn = encode(excitation);
    return excitation;
  }

  // Rises without a jump from 0 at a correlation of 1/3 to 1 at 1; 0.5 gives 0.25.
  const float boost = correlation >= 1.0f / 3 ? 1.5f * correlation - 0.5f : 0;
  drawn = signal_.sampler.sample_from_pdf(sampleNetwork_.highBitLogits(slot), boost);
  if (model_.bunch[slot].dualFc[1]) {
    // The low bits are drawn given the high ones: with 4 low bits, 9 and then 5 make class 9 * 16
    // + 5 = 149.
    const Out logits = sampleNetwork_.lowBitLogits(slot, drawn);
    drawn = (drawn << model_.lowBits) + signal_.sampler.sample_from_pdf(logits, boost);
  }
  return model_.expandTable[drawn];
}

// Returns the sample as it is heard.
float LPCNetState::addSample(size_t slot, float excitation) {
  const float sample = signal_.prediction + excitation;
  Lpc& history = signal_.history;
  std::shift_right(history.begin(), history.end(), 1);
  history[0] = sample;
  float prediction = 0;
  // The coefficients are subtracted: with a first one of -0.9 and the others 0, a sample of 100
  // predicts 90.
  for (size_t k = 0; k < model_.sizes.lpcOrder; ++k) prediction -= conditions().lpc[k] * history[k];
  signal_.prediction = prediction;
  signal_.classes[slot].signal = encode(sample);
  signal_.classes[slot].prediction = encode(prediction);

  // De-emphasis and DC removal shape only what is returned; the history and the prediction keep
  // the sample as it was before them.
  const float before = signal_.deemphasised;
  signal_.deemphasised = sample + kDeemphasis * before;
  signal_.withoutDc = kDcPole * signal_.withoutDc + kDcGain * (signal_.deemphasised - before);
  return signal_.withoutDc;
}

int LPCNetState::encode(float sample) const {
  // ToSample() stays within -32767 to 32767, so the index runs from 1 to 65535, and a sample of 0
  // reads entry 32768.
  return model_.encodeTable[ToSample(sample) - INT16_MIN];
}

}  // namespace zuv::neural::lpcnet
