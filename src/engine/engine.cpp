// The engine's life cycle, and the calls that it hands on to its synthesizer.
#include <algorithm>
#include <bit>
#include <utility>

#include "engine/engine_state.h"
#include "engine/trial_voice.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/files.h"
#include "utilities/locales.h"
#include "utilities/memory_results.h"
#include "utilities/raised_flag.h"

using namespace zuv;

namespace {

constexpr size_t kMostListeners = 10;
constexpr uint32_t kVersionPerLocale = 10'000'000;
constexpr uint32_t kVersionOfRelease = 2'304'061;

// A partial load reaches every front end that reads the voice's data: the synthesizer's, which
// speaks and answers ENGINE_G2P, and the engine's own, which the other analysis calls and the tasks
// read. Both take the same sections, read once, and end alike: if the own one cannot take what the
// synthesizer's took, for memory, the synthesizer's is finalised as a failed load leaves it, and
// ENGINE_Initialize brings it back. A failure that finalises the synthesizer's leaves the own one
// as it was.
template <typename Read>
_eTypeResult LoadIntoFrontEnds(EngineState& state, Read read) {
  if (state.analysesHere()) return kResultBusy;
  if (!state.synthesizer) return kResultNoSynthesizer;
  if (state.synthesizer->busy()) return kResultBusy;
  return state.pool.WhileIdle([&] {
    const CLanguageData::Parts parts = read();
    ILanguage& spoken = state.synthesizer->frontEnd();
    const _eTypeResult result = spoken.LoadParts(parts);
    if (!spoken.initialized() || NamesMemory(result) || !state.frontEnd().initialized()) {
      return result;
    }
    const _eTypeResult own = state.frontEnd().LoadParts(parts);
    if (NamesMemory(own)) {
      spoken.Finalize();
      return own;
    }
    state.pool.Follow(state.frontEnd());
    return result;
  });
}

}  // namespace

// The synthesizer is gone even if its Finalize throws.
void EngineState::ReleaseSynthesizer() {
  CutPulledText();
  const auto released = std::move(synthesizer);
  notationListener = nullptr;
  if (released) released->Finalize();
}

_eTypeResult EngineState::StartSynthesizer() {
  // Any exception gives the code that the C calls give for one.
  _eTypeResult result = kResultOutOfMemory;
  try {
    result = CreateAndStart();
  } catch (...) {
  }
  // A start with no voice selected leaves an engine whose voice has ended refusing texts.
  refusesTexts = result != kResultOk || (refusesTexts && !synthesizer);
  if (result != kResultOk) config.GetModelFiles().CloseDescriptors();
  return result;
}

// The earlier voice goes first, so that a failure leaves none loaded, and two are never in memory.
_eTypeResult EngineState::CreateAndStart() {
  if (HasSynthesizer(config.synthesisType)) {
    ReleaseSynthesizer();
    synthesizer = CreateSynthesizer(config, properties);
  }
  if (!synthesizer) return kResultOk;
  CutPulledText();
  synthesizer->Finalize();
  return synthesizer->Initialize();
}

_eTypeResult EngineState::Speak(const char* text) {
  pullCut = false;
  if (!synthesizer) return refusesTexts ? kResultNotInitialized : kResultOk;
  if (speaking) return synthesizer->InputText(text);  // the outer call lowers the flag
  const RaisedFlag flag(speaking);
  const auto result = synthesizer->InputText(text);
  // A text refused while another is still to be pulled leaves that one pulled.
  if (result != kResultBusy) pulling = result == kResultOk && !synthesizer->usesCallback();
  return result;
}

// A pull from inside a pull, or from the thread that makes its speech, would pull under its own
// call or wait for itself.
std::optional<_eTypeResult> EngineState::RefusePull() const {
  if (!synthesizer) return kResultNoSynthesizer;
  if (pullsHere()) return kResultBusy;
  if (pullCut) return kResultBadState;
  return std::nullopt;
}

// A mark or a refusal leaves the text to the next pull; anything else ends it.
void EngineState::Pulled(_eTypeResult result) {
  switch (result) {
    case kResultOk:
    case kResultEndOfLabel:
    case kResultEndOfSentence:
    case kResultNoSampleBuffer:
    case kResultBusy:
      return;
    default:
      pulling = false;
  }
}

IEngine::IEngine() : state_(new EngineState) {}

IEngine::~IEngine() {
  state_->ReleaseSynthesizer();
  delete state_;
}

void IEngine::ExchangeStates(IEngine& other) noexcept { std::swap(state_, other.state_); }

// A shared engine's changes go through its door, for they may also come from the task calls and
// from any thread.
_eTypeResult IEngine::Initialize() {
  if (state_->door) return state_->door->Initialize(*this);
  if (state_->busy()) return kResultBusy;
  if (const auto result = state_->StartSynthesizer()) return result;
  state_->TellInitialized(*this);
  return kResultOk;
}

namespace {

// Runs a step of a change that needs nothing held, as on an engine of its own.
int Directly(const std::function<int()>& call) { return call(); }

}  // namespace

_eTypeResult IEngine::Initialize(const char* folder, int count) {
  if (state_->analysesHere()) return kResultBusy;
  if (state_->door) return state_->door->Initialize(*this, folder, count);
  return static_cast<_eTypeResult>(InitializeForTasks(*this, folder, count, Directly, Directly));
}

void EngineState::UnloadVoice() {
  // Only an engine that never started a voice takes a text in silence.
  refusesTexts = refusesTexts || synthesizer;
  ReleaseSynthesizer();
  pool.Clear();
  properties.Clear();
  config.synthesisType = SynthesisType::None;
}

_eTypeResult IEngine::Finalize() {
  if (state_->door) return state_->door->Finalize(*this);
  if (state_->busy()) return kResultBusy;
  state_->TellFinalizeThen(*this, [this] { state_->UnloadVoice(); });
  return kResultOk;
}

_eTypeResult IEngine::Initialize(const char* folder) {
  if (state_->analysesHere()) return kResultBusy;
  return StartFrontEndOnTrial(
      *this, [this] { return state_->config.GetModelFiles().Share(); },
      [folder](TrialVoice& trial) { return trial.StartFrontEnd(ViewOf(folder)); });
}

_eTypeResult IEngine::Initialize(const char* cfg, const char* lng) {
  if (state_->analysesHere()) return kResultBusy;
  return StartFrontEndOnTrial(
      *this, [this] { return state_->config.GetModelFiles().Share(); },
      [cfg, lng](TrialVoice& trial) { return trial.StartFrontEnd(cfg, lng); });
}

_eTypeResult IEngine::InitializeFrontEnd(const _VoiceDataFdInfo* records, int count) {
  if (state_->analysesHere()) return kResultBusy;
  constexpr _eTypeVoiceFile kFrontEndFiles[] = {kVoiceFileConfig, kVoiceFileLanguageData,
                                                kVoiceFileExtraLanguageData};
  return Guard(kResultOutOfMemory, [&] {
    _TypeModelFiles chosen;
    chosen.inMemory = state_->config.GetModelFiles().inMemory;
    // From here on the descriptors are the library's, and closed wherever the start fails.
    if (const auto taken = chosen.TakeDescriptors(HostArray(records, count), kFrontEndFiles)) {
      return taken;
    }
    return StartFrontEndOnTrial(
        *this, [&chosen] { return std::move(chosen); },
        [](TrialVoice& trial) { return trial.StartFrontEnd(""); });
  });
}

_eTypeResult IEngine::InputText(const char* text) {
  const auto result = state_->Speak(text);
  state_->TellListeners([&](IEngineListener& listener) { listener.OnInputText(this, text); });
  return result;
}

_eTypeResult IEngine::Synthesize(short* buffer) {
  if (const auto refused = state_->RefusePull()) return *refused;
  if (!buffer) return kResultNoSampleBuffer;
  return state_->pull.Run(kResultBusy, [&] {
    const auto result = state_->synthesizer->Synthesize(buffer);
    state_->Pulled(result);
    return result;
  });
}

_eTypeResult IEngine::Synthesize(int* count, const _T_Origin** origin, short* buffer, int size) {
  if (!count || !origin || !buffer) return kResultNoSampleBuffer;
  *count = 0;
  *origin = nullptr;
  if (const auto refused = state_->RefusePull()) return *refused;
  return state_->pull.Run(kResultBusy, [&] {
    const auto result = state_->synthesizer->Synthesize(count, origin, buffer, size);
    state_->Pulled(result);
    if (!*origin) *origin = state_->synthesizer->GetSentenceOrigin();
    state_->TellListeners([&](IEngineListener& listener) {
      listener.OnSynthesized(this, result, buffer, *count, *origin);
    });
    return result;
  });
}

void IEngine::Stop() {
  // The thread that makes the pulled speech would wait for itself to end.
  if (PullStream::ProducesHere()) return;
  state_->pulling = false;  // the next pull tells the end of the stopped text
  if (state_->synthesizer) state_->synthesizer->Stop();
}

_eTypeResult IEngine::SetSpeakerIndex(int index) {
  return state_->synthesizer ? state_->synthesizer->SetSpeakerIndex(index) : kResultNotSupported;
}

_eTypeResult IEngine::SetAudioCallback(ZuvAudioCallback callback, void* user) {
  state_->config.audioCallback = callback;
  state_->config.audioCallbackUser = user;
  if (state_->synthesizer) state_->synthesizer->SetAudioCallback(callback, user);
  return kResultOk;
}

_eTypeResult IEngine::SetAudioCallback(IntAudioCallback callback, void* user) {
  // An int and an _eTypeResult are passed alike.
  return SetAudioCallback(std::bit_cast<ZuvAudioCallback>(callback), user);
}

_eTypeResult IEngine::SetMaxBufferSize(int bytes) {
  if (!state_->synthesizer) return kResultNoSynthesizer;
  // A buffer must hold a sample.
  if (bytes < static_cast<int>(sizeof(int16_t))) return kResultBadRequest;
  state_->synthesizer->SetMaxBufferSize(bytes);
  return kResultOk;
}

uint32_t IEngine::GetNumberOfGeneratedPcms() {
  return state_->synthesizer ? state_->synthesizer->GetNumberOfGeneratedPcms() : 0;
}

void IEngine::ResetNumberOfGeneratedPcms() {
  if (state_->synthesizer) state_->synthesizer->ResetNumberOfGeneratedPcms();
}

int IEngine::AddListener(ILabelListener* listener) {
  if (state_->synthesizer && state_->synthesizer->busy()) return 0;
  CLabel& labels = state_->synthesizer ? state_->synthesizer->GetLabel() : state_->labels;
  return listener && labels.AddListener(listener);
}

int IEngine::AddListener(IEngineListener* listener) {
  auto& listeners = state_->listeners;
  if (!listener || listeners.size() == kMostListeners || std::ranges::count(listeners, listener)) {
    return 0;
  }
  listeners.push_back(listener);
  listener->OnAdded(this, static_cast<int>(listeners.size()));
  return 1;
}

int IEngine::SetNotationListener(void* listener) {
  if (!state_->synthesizer || state_->synthesizer->busy()) return 0;
  state_->notationListener = static_cast<INotationListener*>(listener);
  state_->synthesizer->frontEnd().SetNotationListener(state_->notationListener);
  return 1;
}

_eTypeResult IEngine::LoadPartialBinary(int count, const char* const* paths) {
  return LoadIntoFrontEnds(*state_,
                           [&] { return CLanguageData::ReadParts(HostArray(paths, count)); });
}

_eTypeResult IEngine::LoadPartialBinaryWithFD(int count, const void* records) {
  return LoadIntoFrontEnds(*state_, [&] {
    return CLanguageData::ReadParts(
        HostArray(static_cast<const _VoiceDataFdInfo*>(records), count));
  });
}

_eTypeResult IEngine::LoadPartialBinaryWithManifest(const char* path) {
  return LoadIntoFrontEnds(*state_, [&] { return CLanguageData::ReadManifest(ViewOf(path)); });
}

int IEngine::GetSamplingRate() { return state_->config.GetCtrlParam().samplingRate; }

_eTypeResult IEngine::VoiceControl(int pitch, int spectrum, int speed) {
  state_->config.VoiceControl(pitch, spectrum, speed);
  return kResultOk;
}

uint32_t IEngine::GetVersion() {
  return static_cast<uint32_t>(SupportedLocales().size()) * kVersionPerLocale + kVersionOfRelease;
}

const char* IEngine::GetVersion_String() { return "23.04.06(0248)"; }

const char* IEngine::GetSupportedLocales() { return LOCALE_GetSupported(); }
