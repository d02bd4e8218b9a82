// A vocoder turns the parameters of one chunk of speech after another into 16-bit samples.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "parametric/generation/speech_parameters.h"
#include "utilities/simd.h"
#include "voice/control_parameters.h"

namespace zuv {

// The values of the control parameter `vocoderKind`. The streaming kinds render just as far ahead
// as they are read; the NoUnderrun kinds render a whole chunk at once and then only copy.
enum VocoderKind : int32_t {
  kVocoderFloat = 5,
  kVocoderFloatNoUnderrun = 6,
  kVocoderFixed32 = 7,
  kVocoderFixed32NoUnderrun = 8,
  kVocoderFixed64 = 11,  // also what every other value means
};

struct VoiceControls {
  bool overridesWarping = false;  // a fixed, small all-pass constant in place of `alpha`
  float pitchShift = 0;           // Hz
  float alpha = 0.42f;
  float gain = 1;
};

class IVocoder {
 public:
  virtual ~IVocoder() = default;

  // Starts a chunk; equal parameters give equal samples. `speech` must have a value for each of the
  // five aperiodicity bands, and stay as it is while the chunk is read.
  virtual void Initialize(const SpeechParameters& speech, const VoiceControls& controls) = 0;

  // Writes the next samples and returns their number, which is short only at the chunk's end.
  virtual size_t GetFrame(std::span<int16_t> pcm) = 0;
};

// The vocoder that `control` asks for, whose rate and frame period must be positive. It uses 512
// points unless there are constants for its rate and FFT length.
std::unique_ptr<IVocoder> CreateVocoder(const _TypeCtrlParam& control, Simd simd = BestSimd());

}  // namespace zuv
