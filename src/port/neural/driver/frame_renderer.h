// Hands finished feature frames to the vocoder, and its samples to the owner, one frame at a time.
#pragma once

#include <functional>

#include "port/neural/driver/symbol_table.h"
#include "port/neural/lpcnet/vocoder.h"

namespace zuv::neural {

// Any of them may be empty. What they are given is valid only during the call.
struct SynthesisCallbacks {
  std::function<void(std::span<const int16_t> samples, unsigned rate)> onAudio = {};
  // Before the audio of a spoken frame, and after that of a pause or a silence.
  std::function<void(In features)> onFeatures = {};
  // After each run of the encoder. A model with attention has no durations.
  std::function<void(std::span<const int> ids, In frames)> onDurations = {};
  // In samples from the sentence's start.
  std::function<void(const std::string& symbol, uint64_t start, uint64_t length, unsigned rate)>
      onSymbol = {};
  std::function<bool()> isStopping = {};
};

class FrameRenderer {
 public:
  // Both must outlive the renderer.
  FrameRenderer(const lpcnet::LPCNetModel& model, const SynthesisCallbacks& callbacks)
      : model_(model), callbacks_(callbacks), vocoder_(model) {}

  lpcnet::LPCNetState& vocoder() { return vocoder_; }
  bool isStopping() const { return callbacks_.isStopping && callbacks_.isStopping(); }

  void render(In features, const ControlParameters& controls);
  // Frames of zeros, for which the vocoder does not run. Returns the number of samples.
  int64_t renderSilence(int frames, size_t frameSize);
  // How many whole frames at the vocoder's present rate fit into that time.
  int framesIn(float seconds) const;

 private:
  std::span<const int16_t> beep(size_t length, float volume);
  void repeatQuietFrame(int frames, const std::function<std::span<const int16_t>()>& samples);

  const lpcnet::LPCNetModel& model_;
  const SynthesisCallbacks& callbacks_;
  lpcnet::LPCNetState vocoder_;
  std::vector<int16_t> samples_;
  uint16_t beepPhase_ = 0;
};

}  // namespace zuv::neural
