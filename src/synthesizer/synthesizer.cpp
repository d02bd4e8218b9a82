/*
 * Holds what synthesizers have in common: the current configuration and properties, the front end,
 * the mode and the audio callback. The public Synthesize checks the host's arguments, then leaves
 * the audio to the overload that takes only a buffer.
 */
#include "synthesizer/synthesizer.h"

#include <algorithm>

namespace zuv {

ISynthesizer::ISynthesizer(LanguageRegistry registry, CConfig& config, CProperty& properties)
    : config_(&config),
      properties_(&properties),
      frontEnd_(registry, &properties, labels_),
      callback_(config.audioCallback),
      callbackUser_(config.audioCallbackUser) {}

ISynthesizer::ISynthesizer(const ILanguage& shared, CConfig& config, CProperty& properties)
    : config_(&config),
      properties_(&properties),
      frontEnd_(shared, labels_),
      callback_(config.audioCallback),
      callbackUser_(config.audioCallbackUser) {
  // Going through setMode keeps the front end's options in agreement with mode_.
  setMode(kModeSynthesize);
}

_eTypeResult ISynthesizer::Synthesize(int* count, const _T_Origin** origin, short* buffer,
                                      int size) {
  // Nothing is written before this test, so a refused call leaves `count` and `origin` as they
  // were.
  if (!count || !origin || !buffer || size < kSamplesPerPull) return kResultNoSampleBuffer;
  const _eTypeResult result = Synthesize(buffer);
  *count = result == kResultOk ? kSamplesPerPull : 0;
  *origin = GetSentenceOrigin();
  return result;
}

// The callback is left alone: the one in the new configuration is not taken over.
void ISynthesizer::Rebind(CConfig& config, CProperty& properties) noexcept {
  config_ = &config;
  properties_ = &properties;
  frontEnd_.Rebind(&properties, labels_);
}

void ISynthesizer::SetAudioCallback(ZuvAudioCallback callback, void* user) {
  callback_ = callback;
  callbackUser_ = user;
}

void ISynthesizer::setMode(uint32_t mode) {
  mode_ = mode;
  frontEnd_.options().bAnalysisOnly = !(mode & kModeSynthesize);
  frontEnd_.options().bPhoneticize = mode & kModePhoneticize;
}

size_t ISynthesizer::maxBufferSamples() const {
  // Converts bytes to whole samples: with two-byte samples 4097 gives 2048, and 0 is raised to 1.
  // The cast keeps the division signed, so a negative size gives 1 too.
  return std::max(maxBufferSize_ / static_cast<int>(sizeof(short)), 1);
}

}  // namespace zuv
