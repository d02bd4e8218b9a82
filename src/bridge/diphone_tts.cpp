#include "bridge/diphone_tts.h"

#include <algorithm>
#include <new>

#include "bridge/callback_sink.h"
#include "bridge/sentence_loop.h"
#include "languages/registry.h"
#include "port/core/report.h"
#include "port/xml/xstring.h"
#include "synthesizer/front_end_switch.h"
#include "synthesizer/supervisor/rewriting.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/raised_flag.h"

namespace zuv {

CDiphoneTTS::CDiphoneTTS(CConfig& config, CProperty& properties)
    : ISynthesizer(FindLanguageFactory, config, properties) {}

CDiphoneTTS::CDiphoneTTS(CConfig& config, CProperty& properties, const ILanguage& shared,
                         TTSRESOURCE voice, std::shared_ptr<const port::EngineVoice> portVoice)
    : ISynthesizer(shared, config, properties),
      voice_(std::move(voice)),
      portVoice_(std::move(portVoice)) {
  // The front end that shares the data is short of it only when memory ran out.
  if (shared.initialized() && !frontEnd_.initialized()) throw std::bad_alloc();
  freeInPool = true;
}

// A start that fails leaves nothing of the voice. The port engine's calls cannot tell that memory
// ran out, and a host would be told that the voice is not installed: the watch tells it here.
_eTypeResult CDiphoneTTS::Initialize() {
  Finalize();
  const port::MemoryWatch watch;
  _eTypeResult result = Guard(kResultOutOfMemory, [this] { return Start(); });
  if (watch.ranOut()) result = kResultOutOfMemory;
  if (result != kResultOk) Finalize();
  return result;
}

_eTypeResult CDiphoneTTS::Start() {
  if (const auto result = LoadInventory(*config_, *properties_, frontEnd_, voice_)) return result;
  speaker_ = voice_.speaker;
  emotion_.reset();
  if (LoadsOnlyFrontEnd()) return kResultOk;
  portVoice_ = LoadPortVoice(config_->GetModelFiles(), voice_);
  if (portVoice_) {
    port_ = BridgePort::Open(voice_, *portVoice_, config_->GetCtrlParam().samplingRate);
  }
  return port_ ? kResultOk : kResultPortVoiceNotInstalled;
}

bool CDiphoneTTS::started() const {
  return frontEnd_.initialized() && (port_ || LoadsOnlyFrontEnd());
}

_eTypeResult CDiphoneTTS::Initialize(const char* folder) {
  UseVoiceFolder(config_->GetModelFiles(), ViewOf(folder));
  return Initialize();
}

_eTypeResult CDiphoneTTS::Finalize() {
  pull_.reset();
  port_.reset();
  portVoice_.reset();
  cache_.Unload();
  frontEnd_.Finalize();
  return kResultOk;
}

_eTypeResult CDiphoneTTS::InputText(const char* text) {
  if (busy()) return kResultBusy;
  if (!started()) return kResultNotInitialized;
  if (pull_) pull_.reset();  // in callback mode it is never written, as Stop() reads it
  pullFailure_.reset();
  // Refused as on a parametric voice: the host hears nothing, nothing of a text before it that was
  // not pulled yet is left to speak, and no pull points into that text, which the host may have
  // freed by now.
  if (ViewOf(text).empty()) {
    frontEnd_.InputText({});  // also drops the last sentence's origin
    return kResultEmptyText;
  }
  if (usesCallback()) return SpeakToCallback(ViewOf(text));
  const _eTypeResult result =
      Guard(kResultOutOfMemory, [&] { return frontEnd_.InputText(ViewOf(text)); });
  // A text refused for what it is leaves nothing to pull; one cut short by memory is reported on.
  if (result == kResultOutOfMemory) EndPulledText(result);
  return result;
}

// A text that an error cut short has no end to tell of: the host is told the error in its place. A
// sentence that the port failed on is passed over, and the text still ends.
_eTypeResult CDiphoneTTS::SpeakToCallback(std::string_view text) {
  stopped_ = false;
  const RaisedFlag speaking(inCallbackMode_);
  const CUtterance::StopWatch watch(frontEnd_.GetUtterance(), stopped_);
  CallbackSink sink({callback_, callbackUser_, maxBufferSamples()}, labels_, stopped_);
  const _eTypeResult result = Guard(kResultOutOfMemory, [&] {
    const _eTypeResult given = frontEnd_.InputText(text);
    if (given != kResultOk) return given;
    return SentenceLoop{frontEnd_, analysis_, cache_, port_.get(), sink}.Run(EngineSettings());
  });
  if (result == kResultOk || result == kResultSentenceFailed) {
    sink.OnEndOfText();
  } else {
    sink.OnFailure(result);
  }
  if (result != kResultOk) labels_.Finalize();
  frontEnd_.CleanText();
  return stopped_ ? kResultStopped : result;
}

_eTypeResult CDiphoneTTS::Synthesize(short* buffer) {
  if (!buffer) return kResultNoSampleBuffer;
  if (inCallbackMode_) return kResultBusy;
  if (!started()) return kResultNotInitialized;
  if (pullFailure_) return *pullFailure_;
  const _eTypeResult result = Guard(kResultOutOfMemory, [&] { return Pull(buffer); });
  if (result != kResultOk && result != kResultEndOfText) EndPulledText(result);
  return result;
}

_eTypeResult CDiphoneTTS::Pull(short* buffer) {
  if (!pull_) StartPulling();
  if (pull_->drained()) return EndPulling();
  pull_->Read({buffer, kSamplesPerPull});
  pulledOrigin_ = pull_->origin();
  generatedPcms_ += kSamplesPerPull;
  return kResultOk;
}

void CDiphoneTTS::StartPulling() {
  constexpr int kLeastCapacity = 4096;
  const int capacity = port::TruncateToInt(SAudioTunnel::kNormalCapacity * config_->speedFactor);
  pull_ = std::make_unique<PullStream>(
      std::max(capacity, kLeastCapacity), [this, settings = EngineSettings()](SpeechSink& sink) {
        return SentenceLoop{frontEnd_, analysis_, cache_, port_.get(), sink}.Run(settings);
      });
}

// A failure is told after the audio that came before it.
_eTypeResult CDiphoneTTS::EndPulling() {
  const _eTypeResult result = pull_->result();
  pull_.reset();
  return result == kResultOk ? kResultEndOfText : result;
}

// Nothing of the text stays, and every pull until the next text tells the failure, never the end of
// a text that was cut short.
void CDiphoneTTS::EndPulledText(_eTypeResult failure) {
  pull_.reset();
  labels_.Finalize();
  frontEnd_.CleanText();
  pullFailure_ = failure;
}

void CDiphoneTTS::Stop() {
  stopped_ = true;
  // In callback mode this may be another thread, which must touch nothing else.
  if (inCallbackMode_ || (usesCallback() && !pull_)) return;
  pull_.reset();
  pullFailure_.reset();
  frontEnd_.CleanText();
}

_eTypeResult CDiphoneTTS::Phoneticize(const char** out) {
  *out = nullptr;
  if (busy()) return kResultBusy;
  labels_.Finalize();
  _eTypeResult result = frontEnd_.SentenceBreak();
  if (result == kResultNoMoreSentences) return kResultEndOfText;
  if (IsSilentSentence(result)) return kResultOk;
  if (result != kResultOk) {
    frontEnd_.CleanText();
    return result;
  }
  result = frontEnd_.Process();
  frontEnd_.Reset();
  *out = labels_.GetPhoneticString();
  return result;
}

// While a host pulls, the front end belongs to the producer and is sentences ahead.
const _T_Origin* CDiphoneTTS::GetSentenceOrigin() const {
  return pull_ ? &pulledOrigin_ : ISynthesizer::GetSentenceOrigin();
}

_eTypeResult CDiphoneTTS::SetSpeakerIndex(int index) {
  if (!voice_.speaker) return kResultNotSupported;
  speaker_ = index;
  return kResultOk;
}

_eTypeResult CDiphoneTTS::SetEmotionIndex(int index) {
  if (!voice_.speaker) return kResultNotSupported;
  emotion_ = index;
  return kResultOk;
}

_eTypeResult CDiphoneTTS::SynthesizeDiphoneTTS(std::string_view text, unsigned sampleRate,
                                               const SpeechSettings& settings, SpeechSink& sink) {
  // Each pass reads the whole text, which may be long: a stop is looked at between them.
  std::string readable = JoinSurrogatePairs(text);
  if (sink.stopped()) return kResultStopped;
  if (auto named = NameEmoji(readable, FindTextLocale(voice_.language, voice_.country))) {
    readable = std::move(*named);
  }
  if (sink.stopped()) return kResultStopped;
  if (readable.empty()) return kResultEmptyText;
  std::unique_ptr<BridgePort> port;
  if (!LoadsOnlyFrontEnd()) {
    const port::MemoryWatch watch;
    if (portVoice_) port = BridgePort::Open(voice_, *portVoice_, sampleRate);
    if (!port) return watch.ranOut() ? kResultOutOfMemory : kResultEmptyText;
  }
  _eTypeResult result = frontEnd_.InputText(readable);
  if (result == kResultOk) {
    result = SentenceLoop{frontEnd_, analysis_, cache_, port.get(), sink}.Run(settings);
  }
  frontEnd_.CleanText();
  return result;
}

SpeechSettings CDiphoneTTS::EngineSettings() const {
  SpeechSettings settings{
      .pitch = port::TruncateToInt(config_->pitchOffset - config_->GetCtrlParam().pitchBase),
      .rate = port::TruncateToInt(100 * config_->speedFactor),
      .speaker = speaker_,
      .emotion = emotion_};
  if (config_->controlsSilence) settings.endingSilenceMs = config_->endingSilenceMs;
  return settings;
}

}  // namespace zuv
