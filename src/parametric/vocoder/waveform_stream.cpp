/*
 * Stands between the host and the vocoder: samples are pulled block by block, and a missing
 * vocoder or buffer is answered with a result code before any rendering.
 */
#include "parametric/vocoder/waveform_stream.h"

#include <algorithm>
#include <cmath>

#include "parametric/vocoder/constants.h"

namespace zuv {

void CGstream::OnModelLoaded(_TypeCtrlParam& control) {
  const int32_t kind = control.vocoderKind;
  const bool knownKind =
      (kind >= kVocoderFloat && kind <= kVocoderFixed32NoUnderrun) || kind == kVocoderFixed64;
  const bool knownLength = control.fftLength == kShortFft || control.fftLength == kLongFft;
  // NaN needs its own test, as it compares unequal to 0.
  if (!knownKind && !knownLength && (control.gain == 0 || std::isnan(control.gain))) {
    control.gain = 1;
  }
  vocoder_ = CreateVocoder(control);
}

void CGstream::Initialize(const SpeechParameters& speech, const VoiceControls& controls) {
  if (vocoder_) vocoder_->Initialize(speech, controls);
}

_eTypeResult CGstream::STEP(int* produced, int16_t* pcm, int count) {
  if (!vocoder_) return kResultNoVocoder;
  if (pcm == nullptr || count <= 0) return kResultNoSampleBuffer;
  const size_t written = vocoder_->GetFrame({pcm, static_cast<size_t>(count)});
  // With 30 samples left, a count of 80 gets 50 zeros after them, while a count of 100 leaves the
  // rest of pcm untouched; *produced is 30 both times.
  if (count == kBlockSamples) std::fill(pcm + written, pcm + count, 0);
  if (produced != nullptr) *produced = static_cast<int>(written);
  // A short last block still gives kResultOk; the call after it reports the end.
  return written == 0 ? kResultWaveformFinished : kResultOk;
}

}  // namespace zuv
