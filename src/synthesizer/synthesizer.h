// What the engine asks of a synthesizer, and the state that all of them have: a front end, its
// label queue, and the host's way of receiving audio.
#pragma once

#include <atomic>
#include <cstdint>

#include "frontend/pipeline/language.h"
#include "frontend/utterance/label_queue.h"
#include "utilities/held_mutex.h"
#include "voice/config.h"
#include "voice/property.h"
#include "zuv/audio_callback.h"
#include "zuv/origin.h"
#include "zuv/result.h"

namespace zuv {

// Whether a result of the front end only means that a sentence has nothing to say.
constexpr bool IsSilentSentence(_eTypeResult result) {
  return result == kResultNoLabels || result == kResultNoWords ||
         result == kResultSentenceSkipped || result == kResultEmptySentence;
}

class ISynthesizer {
 public:
  // What Synthesize(short*) delivers with each call.
  static constexpr int kSamplesPerPull = 80;
  static constexpr int kDefaultMaxBufferSize = 8160;

  // Bits of the mode word.
  static constexpr uint32_t kModeSynthesize = 1;   // make labels or XML, and audio from them
  static constexpr uint32_t kModePhoneticize = 2;  // make each sentence's phonetic string

  ISynthesizer(const ISynthesizer&) = delete;
  ISynthesizer& operator=(const ISynthesizer&) = delete;
  virtual ~ISynthesizer() = default;

  virtual _eTypeResult Initialize() = 0;
  virtual _eTypeResult Initialize(const char* /*folder*/) { return kResultOk; }
  virtual _eTypeResult Finalize() = 0;

  // With a callback and kModeSynthesize, all audio is made inside this call.
  virtual _eTypeResult InputText(const char* text) = 0;
  // At most `size` samples. By default kSamplesPerPull of them, with the sentence's origin, and
  // none with any result but kResultOk.
  virtual _eTypeResult Synthesize(int* count, const _T_Origin** origin, short* buffer, int size);
  virtual _eTypeResult Synthesize(short* buffer) = 0;
  virtual void Stop() = 0;
  // True while the front end and the label queue are at work, perhaps on another thread, and so
  // must not be changed.
  virtual bool busy() const { return false; }
  virtual _eTypeResult SetSpeakerIndex(int /*index*/) { return kResultNotSupported; }

  virtual uint32_t GetNumberOfGeneratedPcms() const = 0;
  virtual void ResetNumberOfGeneratedPcms() = 0;

  virtual void* GetModel() { return nullptr; }
  virtual void* GetAcousticModelDebug() { return nullptr; }
  // Points `*out` at the next sentence's phonetic string.
  virtual _eTypeResult Phoneticize(const char** /*out*/) { return kResultEndOfSentence; }
  // As Synthesize, for an input text that is a list of labels.
  virtual _eTypeResult SynthesizeLabel(short* /*buffer*/) { return kResultOk; }

  void SetMaxBufferSize(int bytes) { maxBufferSize_ = bytes; }
  ZuvAudioCallback GetAudioCallback() const { return callback_; }
  void SetAudioCallback(ZuvAudioCallback callback, void* user);
  bool AddListener(ILabelListener* listener) { return labels_.AddListener(listener); }

  // Whether InputText makes the audio itself; otherwise the host pulls it.
  bool usesCallback() const { return callback_ && (mode_ & kModeSynthesize); }
  uint32_t mode() const { return mode_; }
  // Also sets the two options of the front end that follow from it.
  void setMode(uint32_t mode);

  ILanguage& frontEnd() { return frontEnd_; }
  // Held while the front end analyses a sentence, which reads the properties that the synthesizer
  // shares with its engine: a change of them runs under it, so that a thread of the synthesizer's
  // own reads nothing meanwhile, and is refused from inside it, from a label listener.
  HeldMutex& analysis() { return analysis_; }
  // From now on it reads `config` and `properties`, those of the engine that took it from a trial.
  void Rebind(CConfig& config, CProperty& properties) noexcept;
  CLabel& GetLabel() { return labels_; }
  void ClearText() { frontEnd_.CleanText(); }
  const std::string& GetSentence() const { return frontEnd_.GetSentence(); }
  std::string_view GetCurrentText() const { return frontEnd_.GetCurrentText(); }
  virtual const _T_Origin* GetSentenceOrigin() const { return &frontEnd_.GetSentenceOrigin(); }

  // Of a pooled synthesizer: GetISynthesizer clears it, and the taker sets it again.
  std::atomic<bool> freeInPool = false;

 protected:
  // Neither `config` nor `properties` is owned.
  ISynthesizer(LanguageRegistry registry, CConfig& config, CProperty& properties);
  // With a front end that shares the loaded data of `shared`.
  ISynthesizer(const ILanguage& shared, CConfig& config, CProperty& properties);

  // The whole samples that fit the host's buffer size; at least one.
  size_t maxBufferSamples() const;

  CConfig* config_;
  CProperty* properties_;
  CLabel labels_;
  ILanguage frontEnd_;
  HeldMutex analysis_;
  ZuvAudioCallback callback_;
  void* callbackUser_;

 private:
  uint32_t mode_ = kModeSynthesize;
  int maxBufferSize_ = kDefaultMaxBufferSize;
};

}  // namespace zuv
