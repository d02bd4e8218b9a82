// The last stage of the parametric synthesizer: owns the voice's vocoder and hands out its samples.
#pragma once

#include <memory>

#include "parametric/vocoder/vocoder.h"
#include "zuv/result.h"

namespace zuv {

class CGstream {
 public:
  // What a host gets when it does not say how many samples it wants.
  static constexpr int kBlockSamples = 80;

  // Chooses the vocoder. A voice that names neither a known kind nor a known FFT length, and has
  // no gain either, is given a gain of 1.
  void OnModelLoaded(_TypeCtrlParam& control);

  // Starts a chunk. `speech` must stay as it is until the chunk has been read.
  void Initialize(const SpeechParameters& speech, const VoiceControls& controls);

  // Writes up to `count` samples and their number, or gives kResultWaveformFinished. A short last
  // block is filled up with zeros if `count` is kBlockSamples. `produced` may be null.
  _eTypeResult STEP(int* produced, int16_t* pcm, int count);

 private:
  std::unique_ptr<IVocoder> vocoder_;
};

}  // namespace zuv
