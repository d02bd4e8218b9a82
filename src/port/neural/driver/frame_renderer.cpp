/*
 * Turns feature frames into speech or a beep, and pauses into quiet frames, and hands audio and
 * features to whichever callbacks are set. render() and renderSilence() share repeatQuietFrame(),
 * which takes its samples from a function: a pause after speech runs through the vocoder, while
 * plain silence reuses one buffer of zeros.
 */
#include "port/neural/driver/frame_renderer.h"

#include <cmath>
#include <numbers>

#include "port/xml/xstring.h"

namespace zuv::neural {

void FrameRenderer::render(In features, const ControlParameters& controls) {
  if (callbacks_.onFeatures) callbacks_.onFeatures(features);
  if (!callbacks_.onAudio) return;

  vocoder_.set_lpcnet_rate(controls.rate);
  vocoder_.set_lpcnet_pitch_rate(controls.pitch);
  vocoder_.set_lpcnet_volume(controls.volume);
  // The vocoder also runs under a beep, so that the speech goes on smoothly after it.
  const std::span<const int16_t> speech = vocoder_.synthesize(features);
  if (speech.empty()) return;
  callbacks_.onAudio(controls.expletive ? beep(speech.size(), controls.volume) : speech,
                     model_.sampleRate);
  if (!controls.pauseAfter) return;
  repeatQuietFrame(framesIn(controls.breakTime),
                   [&] { return vocoder_.synthesize(model_.silenceFrame()); });
}

int64_t FrameRenderer::renderSilence(int frames, size_t frameSize) {
  samples_.assign(frameSize, 0);
  repeatQuietFrame(frames, [&] { return std::span<const int16_t>(samples_); });
  // All frames asked for are counted, so 30 frames of 160 samples give 4800; a negative number
  // gives 0.
  return std::max(frames, 0) * std::ssize(samples_);
}

int FrameRenderer::framesIn(float seconds) const {
  // Part of a frame is dropped: 0.025 seconds at 16000 samples per second and 160 per frame make
  // 2.5, so 2.
  return port::TruncateToInt(static_cast<float>(model_.sampleRate) * seconds /
                             static_cast<float>(vocoder_.frameSize()));
}

std::span<const int16_t> FrameRenderer::beep(size_t length, float volume) {
  constexpr float kFrequency = 1000, kAmplitude = 10000;
  const float step =
      kFrequency * (2 * std::numbers::pi_v<float>) / static_cast<float>(model_.sampleRate);
  // Volume is in percent: 100 gives an amplitude of 10000, and 400 gives 40000, whose peaks the
  // clamp below cuts to the 16-bit range.
  const float amplitude = 0.01f * kAmplitude * volume;
  samples_.resize(length);
  for (int16_t& sample : samples_) {
    // beepPhase_ runs on from call to call, so the tone does not start afresh with each frame.
    const float value = std::sin(static_cast<float>(beepPhase_++) * step) * amplitude;
    sample = static_cast<int16_t>(ClampNumber(value, INT16_MIN, INT16_MAX));
  }
  return samples_;
}

void FrameRenderer::repeatQuietFrame(int frames,
                                     const std::function<std::span<const int16_t>()>& samples) {
  // A pause is given whole even after a stop, unless markup has made it last for hours.
  constexpr int kUninterrupted = 1000;
  for (int frame = 0; frame < frames && (frame < kUninterrupted || !isStopping()); ++frame) {
    if (callbacks_.onAudio) callbacks_.onAudio(samples(), model_.sampleRate);
    if (callbacks_.onFeatures) callbacks_.onFeatures(model_.silenceFrame());
  }
}

}  // namespace zuv::neural
