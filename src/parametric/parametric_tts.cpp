// Start-up, shut-down and the host's calls. The steps behind them are in parametric_steps.cpp.
#include "parametric/parametric_tts.h"

#include <new>

#include "languages/registry.h"

namespace zuv {

// A pull without a size asks for kSamplesPerPull samples, which has to be exactly one block of the
// waveform stream.
static_assert(CGstream::kBlockSamples == ISynthesizer::kSamplesPerPull);

CParametricTTS::CParametricTTS(CConfig& config, CProperty& properties,
                               LabelSourceFactory createLabelSource)
    : ISynthesizer(FindLanguageFactory, config, properties),
      createLabelSource_(createLabelSource),
      model_(config) {}

_eTypeResult CParametricTTS::Initialize() {
  Finalize();
  generatedSamples_ = 0;
  // Holds when an allocation in Load throws: the assignment is then skipped, and the failure takes
  // the same way out as a returned error.
  _eTypeResult result = kResultOutOfMemory;
  try {
    result = Load();
  } catch (const std::bad_alloc&) {
    // Whatever the step, the voice is unloaded below.
  } catch (...) {
    UnloadAll();
    throw;
  }
  if (result != kResultOk) UnloadAll();
  return result;
}

_eTypeResult CParametricTTS::Load() {
  const auto result = model_.Load();
  if (result != kResultOk) return result;
  // The streams are set up from the loaded model and the configuration, so a failed model load
  // must return before this.
  states_.OnModelLoaded(model_, *config_);
  parameters_.OnModelLoaded(model_, config_->GetCtrlParam().threshold);
  waveform_.OnModelLoaded(config_->GetCtrlParam());
  return StartFrontEnd();
}

// A source that does not know the language is asked once more.
_eTypeResult CParametricTTS::StartFrontEnd() {
  labelSource_ = createLabelSource_(config_->language, frontEnd_);
  if (!labelSource_) return kResultLanguageNotSupported;
  const auto start = [&] {
    return labelSource_->Initialize(config_->GetModelFiles(), properties_);
  };
  const auto result = start();
  return result == kResultLanguageNotSupported ? start() : result;
}

_eTypeResult CParametricTTS::Finalize() {
  EndRequest();
  stopRequested_ = false;
  UnloadAll();
  return kResultOk;
}

void CParametricTTS::UnloadAll() {
  model_.Unload();
  // The label source was created with a reference to frontEnd_, so it goes before the front end is
  // finalized.
  labelSource_.reset();
  frontEnd_.Finalize();
  properties_->Clear();
}

_eTypeResult CParametricTTS::InputText(const char* text) {
  if (!model_.loaded()) return kResultNotInitialized;
  if (inCallbackMode_) return kResultBusy;
  return EndingOnException([&] { return Speak(text); });
}

_eTypeResult CParametricTTS::Speak(const char* text) {
  // Part of an earlier text is left. With a callback, or after Stop, it is dropped and the sample
  // count starts anew; otherwise the host must pull it to its end first.
  if (state_ != State::Idle && state_ != State::NoText) {
    if (callback_ == nullptr && !stopRequested_) return kResultBusy;
    EndRequest();
    generatedSamples_ = 0;
  }
  // A Stop meant for the earlier text must not end this one.
  stopRequested_ = false;
  firstSentence_ = true;
  // Set before the text is handed over, so that a refused text leaves a state in which the next
  // pull reports kResultEndOfText.
  state_ = State::NoText;
  const _eTypeResult result = frontEnd_.InputText(text ? text : "");  // also drops the last origin
  if (text == nullptr || *text == '\0') return kResultEmptyText;
  if (result != kResultOk) return result;
  state_ = State::Text;
  return usesCallback() ? SpeakToCallback() : kResultOk;
}

_eTypeResult CParametricTTS::Synthesize(int* count, const _T_Origin** origin, short* buffer,
                                        int size) {
  return Pull(TextKind::Words, count, origin, buffer, size);
}

_eTypeResult CParametricTTS::Synthesize(short* buffer) {
  return Pull(TextKind::Words, nullptr, nullptr, buffer, kSamplesPerPull);
}

_eTypeResult CParametricTTS::SynthesizeLabel(short* buffer) {
  return Pull(TextKind::Labels, nullptr, nullptr, buffer, kSamplesPerPull);
}

_eTypeResult CParametricTTS::Pull(TextKind kind, int* count, const _T_Origin** origin,
                                  short* buffer, int size) {
  if (!model_.loaded()) return kResultNotInitialized;
  if (count != nullptr) *count = 0;
  if (inCallbackMode_) return kResultBusy;
  // Refused before a step is taken, which could use up a mark that the host would then miss.
  if (buffer == nullptr || size <= 0) return kResultNoSampleBuffer;
  return EndingOnException([&] { return PullSamples(kind, count, origin, buffer, size); });
}

_eTypeResult CParametricTTS::PullSamples(TextKind kind, int* count, const _T_Origin** origin,
                                         short* buffer, int size) {
  // Steps without an event are run in one pull: from Text, StartSentence leads to Sentence and
  // StartChunk to Audio, and then samples are drawn. Stop is looked at between them.
  while (!stopRequested_ && state_ != State::Audio) {
    if (const Event event = Step(kind)) return *event;
  }
  // Reading and clearing are one atomic operation, so one request ends one text and a Stop from
  // another thread is not lost in between.
  if (stopRequested_.exchange(false)) {
    EndRequest();
    generatedSamples_ = 0;
    return kResultEndOfText;
  }

  // Taken before Draw, which advances the cursor past the samples it delivers; afterwards it would
  // be the origin of what follows them.
  const _T_Origin* source = cursor_.origin();
  int drawn = 0;
  if (const auto result = Draw(drawn, buffer, size)) return result;
  if (origin != nullptr) *origin = source;
  if (count != nullptr) {
    *count = drawn;
  } else if (size == kSamplesPerPull) {
    // Draw has counted only the drawn samples. If it drew 50, this adds the other size - 50, so
    // the total grows by a whole block.
    generatedSamples_ += size - drawn;  // the host cannot tell the padding from the speech
  }
  return kResultOk;
}

}  // namespace zuv
