// The synthesizer of parametric voices:
//
//     text -> sentences -> labels -> chunks of states -> trajectories -> samples
//
// Each stage runs only when the next needs more, all on the caller's thread. With an audio callback
// the whole text is spoken inside InputText; without one the host pulls the samples.
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "parametric/generation/parameter_stream.h"
#include "parametric/label_cursor.h"
#include "parametric/label_source.h"
#include "parametric/vocoder/waveform_stream.h"
#include "synthesizer/synthesizer.h"

namespace zuv {

class CParametricTTS final : public ISynthesizer {
 public:
  // `config` and `properties` must outlive the synthesizer.
  CParametricTTS(CConfig& config, CProperty& properties,
                 LabelSourceFactory createLabelSource = CreateLabelSource);

  using ISynthesizer::Initialize;

  // Loads the configuration's voice; kResultOutOfMemory, or a code that names memory, when memory
  // runs out on the way. After a failure nothing is loaded and the voice's properties are empty.
  _eTypeResult Initialize() override;
  // Also empties the property store.
  _eTypeResult Finalize() override;

  // The calls below give kResultOutOfMemory when memory runs out on the way, or on any other
  // exception. That ends the request, as any other error does: a pull then gives kResultBadState,
  // and the next text speaks whole. A missing buffer (kResultNoSampleBuffer) and a call from the
  // callback (kResultBusy) are refused before anything is touched, and leave the text as it was.

  // kResultBusy while the samples of an earlier text are still to be pulled, or from the callback
  // of a text that is being spoken. In callback mode: kResultStopped if Stop was called meanwhile.
  _eTypeResult InputText(const char* text) override;
  bool busy() const override { return inCallbackMode_; }

  // Each call gives up to `size` samples (kResultOk) or, without samples, the end of a chunk
  // (kResultEndOfLabel), of a sentence or of the text. `origin` is that of the first sample, or
  // null, and is valid until the sentence ends. `count` and `origin` may be null. kResultBusy from
  // the callback of a text that is being spoken.
  _eTypeResult Synthesize(int* count, const _T_Origin** origin, short* buffer, int size) override;
  _eTypeResult Synthesize(short* buffer) override;
  // The same for a text that consists of labels, with white space between them.
  _eTypeResult SynthesizeLabel(short* buffer) override;

  // The phonetic string of the next sentence, valid until the next call; or kResultEndOfText.
  _eTypeResult Phoneticize(const char** out) override;

  // Takes effect between two steps. May be called from the callback or from another thread.
  void Stop() override { stopRequested_ = true; }

  uint32_t GetNumberOfGeneratedPcms() const override { return generatedSamples_; }
  void ResetNumberOfGeneratedPcms() override { generatedSamples_ = 0; }
  void* GetModel() override { return &model_; }

 private:
  enum class State {
    Idle,
    NoText,    // the text was refused or is used up: not busy, but a pull reports its end
    Text,      // the next sentence is to be analysed
    Sentence,  // the next chunk of the queued labels is to be generated
    Audio,     // samples are being drawn from the vocoder
  };
  enum class TextKind { Words, Labels };
  // What a step has to tell the host, if anything.
  using Event = std::optional<_eTypeResult>;

  class CallbackRun;

  template <typename Call>
  _eTypeResult EndingOnException(Call call);

  _eTypeResult Load();
  _eTypeResult StartFrontEnd();
  _eTypeResult Speak(const char* text);
  // The model, the front end and the voice's properties. Allocates nothing.
  void UnloadAll();

  Event Step(TextKind kind);
  Event StartSentence(TextKind kind);
  _eTypeResult AnalyseSentence();
  _eTypeResult QueueTextAsLabels();
  Event StartChunk(TextKind kind);
  _eTypeResult Draw(int& count, short* buffer, int size);
  _eTypeResult Pull(TextKind kind, int* count, const _T_Origin** origin, short* buffer, int size);
  _eTypeResult PullSamples(TextKind kind, int* count, const _T_Origin** origin, short* buffer,
                           int size);
  _eTypeResult NextPhoneticString(const char** out);
  _eTypeResult SpeakToCallback();
  void EndSentence();
  void EndRequest();
  _eTypeResult EndWith(_eTypeResult result);

  LabelSourceFactory createLabelSource_;
  std::unique_ptr<ILabelSource> labelSource_;
  CModel model_;
  CSstream states_;
  CPstream parameters_;
  CGstream waveform_;

  State state_ = State::Idle;
  bool firstSentence_ = true;
  LabelCursor cursor_;  // valid in State::Audio
  uint32_t generatedSamples_ = 0;
  std::atomic<bool> stopRequested_ = false;
  bool inCallbackMode_ = false;  // inside SpeakToCallback, where the host's callback runs
};

// The one place where an exception below the host's calls is caught: a failed allocation, a
// container's own error or one that a host's listener throws. It may come in the middle of any
// step, so the whole request is ended. Every exception gives kResultOutOfMemory, as the C calls
// report one that reaches them. The calls that a callback may make into a running text are
// refused before they get here, so it never ends a text that is being spoken.
template <typename Call>
_eTypeResult CParametricTTS::EndingOnException(Call call) {
  try {
    return call();
  } catch (...) {
    return EndWith(kResultOutOfMemory);
  }
}

}  // namespace zuv
