// The ENGINE_ and ZUV calls: each hands on to an IEngine, and lets no exception out. Those that use
// the global engine's voice pass its door; those of them that set something of the engine hold the
// voice lock too.
#include <cstdlib>

#include "engine/engine_changes.h"
#include "engine/engine_state.h"
#include "synthesizer/front_end_switch.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/full_stops.h"
#include "zuv/switches.h"

using namespace zuv;

namespace {

// A reference, so callers need no null test. Its address also tells the shared engine from those
// that IENGINE_New makes, as OnEngine does.
IEngine& Global() { return GlobalEngine(); }

CConfig& Config() { return Global().state().config; }

// Null until a start creates a synthesizer, and again once ReleaseSynthesizer has run. The
// engine's state keeps ownership, so test and use the pointer within one pass of the door and
// never store it.
ISynthesizer* Synthesizer() { return Global().state().synthesizer.get(); }

// A call that uses the global engine's voice: it takes the door, and no lock, and gives `failure`
// if it throws.
template <typename Call>
auto OnVoice(std::invoke_result_t<Call> failure, Call call) {
  // Guard stands outside the door, so that an exception from entering it becomes `failure` as
  // well. `failure` has the call's own result type and plays no part in deduction, which lets
  // callers write a bare nullptr, 0 or false.
  return Guard(failure, [&] { return WithinTheDoor(call); });
}

// The form for calls without a result: an exception ends here, and the caller learns nothing of
// it.
template <typename Call>
void OnVoice(Call call) {
  Guard([&] { WithinTheDoor(call); });
}

// A call that sets something of the global engine (its voice's selection, speaker or controls,
// the synthesizer's callback, buffer size or count, a label listener) or runs its own front end:
// it takes the door and then the voice lock, under which the task calls read the engine from any
// thread. The calls that speak pass the door alone, as their audio callback and listeners may wait
// for a thread that makes a task call; they write only the text under way, which no task call
// reads.
template <typename Call>
auto OnVoiceLocked(std::invoke_result_t<Call> failure, Call call) {
  // The lock is taken inside the door and given up before it is left. Code that needs both should
  // keep this order, the only one used here.
  return OnVoice(failure, [&] { return WithVoiceLocked(call); });
}

template <typename Call>
void OnVoiceLocked(Call call) {
  OnVoice([&] { WithVoiceLocked(call); });
}

// A call on `engine`, which runs as above if that is the global engine.
template <typename Call>
auto OnEngine(IEngine& engine, std::invoke_result_t<Call> failure, Call call) {
  // An engine of the caller's own gets neither door nor lock, only the guard against exceptions,
  // so nothing here keeps two threads apart on it.
  return &engine == &Global() ? OnVoiceLocked(failure, call) : Guard(failure, call);
}

// No engine has no front end, which reads as "": null means only that memory ran out.
char* Analyse(IEngine* engine, char* (IEngine::*call)(const char*), const char* text) {
  // A new string rather than the literal itself, since the caller hands the result to ENGINE_Free,
  // and freeing a literal is undefined.
  if (!engine) return Guard(nullptr, [] { return NewCString(""); });
  // On the global engine the voice lock is held until the last sentence is analysed, so a long
  // text keeps the task calls that need the lock waiting.
  return OnEngine(*engine, nullptr, [&] { return (engine->*call)(text); });
}

}  // namespace

void* IENGINE_New(void) {
  // Null if memory runs out for the engine or for the EngineState that its constructor makes. The
  // caller owns the engine and ends it with IENGINE_Delete or one of its aliases.
  return Guard(nullptr, [] { return new IEngine; });
}

void* EngineInterface_New(void) { return IENGINE_New(); }

void* ENGINE_New(void) { return IENGINE_New(); }

// The cast is valid only for a pointer that began as an IEngine*, as those from IENGINE_New do.
// Null is allowed and does nothing.
void IENGINE_Delete(void* engine) { delete static_cast<IEngine*>(engine); }

void EngineInterface_Delete(void* engine) { IENGINE_Delete(engine); }

void ENGINE_Delete(void* engine) { IENGINE_Delete(engine); }

// Hands out the address without passing the door. Given back to a call here that takes an engine,
// it is recognised by OnEngine and guarded; a method such as InputText, called on it directly,
// takes neither door nor lock.
IEngine* ENGINE_GetEngine(void) {
  return Guard(nullptr, [] { return &Global(); });
}

void* ENGINE_GetConfig(void) {
  // The config lies in the EngineState, which ExchangeStates can swap with another engine's. A
  // pointer kept across such a swap names the settings that went with the old state.
  return Guard(nullptr, [] { return &Config(); });
}

void* ENGINE_GetModel(void) {
  // The door covers the lookup alone. Once this returns, a Finalize or a new start may destroy the
  // synthesizer that the pointer came from.
  return OnVoice(nullptr, [] { return Synthesizer() ? Synthesizer()->GetModel() : nullptr; });
}

CLabel* ENGINE_GetLabel(void) {
  // Null without a synthesizer, though ENGINE_AddListener still works then, because it falls back
  // on the labels of the engine's state.
  return OnVoice(nullptr, [] { return Synthesizer() ? &Synthesizer()->GetLabel() : nullptr; });
}

// For the strings that the analysis calls return. Others are not the caller's to free:
// ENGINE_GetVersion_String, for one, returns a literal.
void ENGINE_Free(const void* text) { std::free(const_cast<void*>(text)); }

_eTypeResult ENGINE_SetVoice(int mode, const char* root, char ignored, const char* language,
                             const char* country, const char* voice, unsigned speaker) {
  return OnVoiceLocked(kResultOutOfMemory, [&] {
    return Global().SetVoice(mode, root, ignored, language, country, voice, speaker);
  });
}

_eTypeResult ENGINE_SetVoiceWithFD(int mode, const _VoiceDataFdInfo* records, int count,
                                   const char* language, const char* country, const char* voice,
                                   unsigned speaker) {
  return OnVoiceLocked(kResultOutOfMemory, [&] {
    // The cast checks nothing, so a mode outside the enumeration reaches SetVoice as it is.
    return Global().SetVoice(static_cast<_eTypeTTSMode>(mode), language, country, voice, speaker,
                             nullptr, records, count);
  });
}

_eTypeResult ENGINE_CheckVoiceAvailable(int mode, const char* root, char ignored,
                                        const char* language, const char* country,
                                        const char* voice, unsigned speaker) {
  // Guard alone, as in the calls from here to ENGINE_LoadProperty_1. Anything added to them that
  // reads the global engine's voice would need the door.
  return Guard(kResultOutOfMemory, [&] {
    return Global().CheckVoiceAvailable(mode, root, ignored, language, country, voice, speaker);
  });
}

const char* ENGINE_GetDefaultVoice(int mode, const char* language, const char* country) {
  return Guard(nullptr, [&] { return Global().GetDefaultVoice(mode, language, country); });
}

_eTypeResult ENGINE_Set_Language(_eTypeLanguage language, int unused, int alsoUnused) {
  return Guard(kResultOutOfMemory,
               [&] { return Global().Set_Language(language, unused, alsoUnused); });
}

_eTypeResult ENGINE_LoadProperty(const char** out, const char* key, const char* root, char ignored,
                                 const char* language, const char* country, const char* voice,
                                 unsigned speaker) {
  return Guard(kResultOutOfMemory, [&] {
    return Global().LoadProperty(out, key, root, ignored, language, country, voice, speaker);
  });
}

_eTypeResult ENGINE_LoadProperty_1(const char** out, const char* key, const char* folder,
                                   const char* file) {
  return Guard(kResultOutOfMemory, [&] { return Global().LoadProperty_1(out, key, folder, file); });
}

const char* ENGINE_GetProperty(const char* key) {
  return OnVoice(nullptr, [&] { return Global().GetProperty(key); });
}

const char* ENGINE_GetProperty_2(IEngine* engine, const char* key) {
  // The global engine is read under the door and the voice lock here, but under the door alone in
  // ENGINE_GetProperty.
  return engine ? OnEngine(*engine, nullptr, [&] { return engine->GetProperty(key); }) : nullptr;
}

const char* ENGINE_GetInventoryVersion(void) {
  return OnVoice(nullptr, [&] { return Global().GetInventoryVersion(); });
}

const char* ENGINE_GetLanguage(void) {
  return OnVoice(nullptr, [&] { return Global().GetLanguage(); });
}

const char* ENGINE_GetCountry(void) {
  return OnVoice(nullptr, [&] { return Global().GetCountry(); });
}

_eTypeResult ENGINE_SetProperty(const char* key, const char* value) {
  return Guard(kResultOutOfMemory, [&] { return Global().SetProperty(key, value); });
}

_eTypeResult ENGINE_Initialize(void) {
  // No OnVoice here or in ENGINE_Finalize: the IEngine method itself hands the change to the
  // engine's door if it has one, and wrapping it would make the change arrive from within that
  // door.
  return Guard(kResultOutOfMemory, [&] { return Global().Initialize(); });
}

_eTypeResult ENGINE_Finalize(void) {
  return Guard(kResultOutOfMemory, [&] { return Global().Finalize(); });
}

_eTypeResult ENGINE_InitializeFrontEnd(IEngine* engine, const _VoiceDataFdInfo* records,
                                       int count) {
  // Returns before any descriptor is taken, so they stay the caller's to close. Once
  // InitializeFrontEnd has taken them, the library closes them, even if the start fails.
  if (!engine) return kResultBadRequest;
  return OnEngine(*engine, kResultOutOfMemory,
                  [&] { return engine->InitializeFrontEnd(records, count); });
}

_eTypeResult ENGINE_InitializeFrontEnd_1(const _VoiceDataFdInfo* records, int count) {
  // If the global engine cannot be had, ENGINE_GetEngine gives null and the result is
  // kResultBadRequest, not kResultOutOfMemory.
  return ENGINE_InitializeFrontEnd(ENGINE_GetEngine(), records, count);
}

int* ENGINE_LoadOnlyFrontEnd(int flag) {
  SetLoadsOnlyFrontEnd(flag);
  // The address of a global variable, not of a copy, so the caller can read the switch later, or
  // write it without passing through SetLoadsOnlyFrontEnd.
  return &gCtrl_bDoNotLoadUnitDB;
}

_eTypeResult ENGINE_LoadPartialBinary(int count, const char* const* paths) {
  // Needs a synthesizer that is not speaking: LoadIntoFrontEnds answers kResultNoSynthesizer or
  // kResultBusy before it reads a file.
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().LoadPartialBinary(count, paths); });
}

_eTypeResult ENGINE_LoadPartialBinaryWithFD(int count, const void* records) {
  // The records arrive untyped and are read as _VoiceDataFdInfo; `count` is a number of records,
  // not of bytes.
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().LoadPartialBinaryWithFD(count, records); });
}

_eTypeResult ENGINE_LoadPartialBinaryWithManifest(const char* path) {
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().LoadPartialBinaryWithManifest(path); });
}

_eTypeResult ENGINE_SetAudioCallback(ZuvAudioCallback callback, void* user) {
  // Works before a voice is started, because the config keeps the callback and its user pointer as
  // well as the synthesizer.
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().SetAudioCallback(callback, user); });
}

_eTypeResult ENGINE_SetMaxBufferSize(int bytes) {
  // Unlike the callback, the size goes to the synthesizer alone, so without one the result is
  // kResultNoSynthesizer. The least size is one 16-bit sample: 1 gives kResultBadRequest, 2 is
  // accepted.
  return OnVoiceLocked(kResultOutOfMemory, [&] { return Global().SetMaxBufferSize(bytes); });
}

_eTypeResult ENGINE_InputText(const char* text) {
  // Without a synthesizer the text is dropped with kResultOk if no voice was ever started, but
  // refused with kResultNotInitialized once a voice has ended or failed to start. With one that
  // uses no callback, kResultOk means that the speech now waits to be pulled by ENGINE_Synthesize.
  return OnVoice(kResultOutOfMemory, [&] { return Global().InputText(text); });
}

_eTypeResult ENGINE_Synthesize(short* buffer) {
  // Called repeatedly after a text is accepted. The ends of labels and sentences are marks on the
  // way, and the text stays open to the next pull; a result that Pulled does not list ends it.
  // Engine listeners are not told of these pulls, only of those made through ENGINE_Synthesize_1.
  return OnVoice(kResultOutOfMemory, [&] { return Global().Synthesize(buffer); });
}

_eTypeResult ENGINE_Synthesize_1(int* count, const _T_Origin** origin, short* buffer, int size) {
  // The three pointers are tested before the engine's state, so a null one gives
  // kResultNoSampleBuffer even without a synthesizer, where ENGINE_Synthesize would say
  // kResultNoSynthesizer. A refused pull leaves 0 and null in the outputs.
  return OnVoice(kResultOutOfMemory,
                 [&] { return Global().Synthesize(count, origin, buffer, size); });
}

void ENGINE_Stop(void) {
  // Does nothing on the thread that makes the pulled speech, which would otherwise wait for
  // itself.
  OnVoice([&] { Global().Stop(); });
}

bool ENGINE_AddListener(ILabelListener* listener) {
  // False for a null listener and while the synthesizer is speaking, as well as when the label
  // refuses it.
  return OnVoiceLocked(false, [&] { return Global().AddListener(listener); });
}

uint32_t ENGINE_GetNumberOfGeneratedPcms(void) {
  return OnVoice(0, [&] { return Global().GetNumberOfGeneratedPcms(); });
}

void ENGINE_ResetNumberOfGeneratedPcms(void) {
  OnVoiceLocked([&] { Global().ResetNumberOfGeneratedPcms(); });
}

int ENGINE_GetSamplingRate(void) {
  // Comes from the config's control parameters, as the frame period does, so it needs no
  // synthesizer.
  return OnVoice(0, [&] { return Global().GetSamplingRate(); });
}

int ENGINE_GetFramePeriod(void) {
  return OnVoice(0, [&] { return Config().GetCtrlParam().framePeriod; });
}

void ENGINE_SetSpeechSpeed(etypeSpeechSpeed preset) {
  OnVoiceLocked([&] { Config().SetSpeechSpeed(preset); });
}

_eTypeResult ENGINE_VoiceControl(int pitch, int spectrum, int speed) {
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().VoiceControl(pitch, spectrum, speed); });
}

void ENGINE_VoiceSelect(eVoiceType type) {
  OnVoiceLocked([&] { Config().VoiceSelect(type); });
}

void ENGINE_SetCtrlParam_SpeechSpeed(float offset) {
  // Stores a whole speed, not a change to the last one. If normalSpeed() is 1.0, an offset of 0.5
  // gives 1.5 however often it is set, and 0 restores 1.0.
  OnVoiceLocked([&] { Config().speedFactor = offset + Config().GetCtrlParam().normalSpeed(); });
}

void ENGINE_SetCtrlParam_Pitch(float offset) {
  // Despite its name, pitchOffset receives the sum with the voice's base. The base is read now, so
  // a later change to it does not alter the stored value.
  OnVoiceLocked([&] { Config().pitchOffset = offset + Config().GetCtrlParam().pitchBase; });
}

void ENGINE_SetCtrlParam_Spectrum(float offset) {
  OnVoiceLocked([&] { Config().spectralFactor = offset + Config().GetCtrlParam().alpha; });
}

_eTypeResult ENGINE_ChangeSpeaker(const char* language, const char* country, const char* voice,
                                  unsigned speaker) {
  return OnVoiceLocked(kResultOutOfMemory,
                       [&] { return Global().ChangeSpeaker(language, country, voice, speaker); });
}

char* ENGINE_SentenceBreak(IEngine* engine, const char* text) {
  // Each sentence ends in a newline, the last one too, as only a trailing space is trimmed.
  return Analyse(engine, &IEngine::SentenceBreak, text);
}

char* ENGINE_Tokenize(IEngine* engine, const char* text) {
  return Analyse(engine, &IEngine::Tokenize, text);
}

char* ENGINE_Normalize(IEngine* engine, const char* text) {
  return Analyse(engine, &IEngine::Normalize, text);
}

// Without a global engine this gives "", as for any null engine.
char* ENGINE_Normalize_1(const char* text) { return ENGINE_Normalize(ENGINE_GetEngine(), text); }

char* ENGINE_Normalieze_NE(IEngine* engine, const char* text) {
  // A started front end and a text that is not empty give a bracketed list, "[]" if no entity is
  // found; otherwise the result is "" without brackets.
  return Analyse(engine, &IEngine::Normalieze_NE, text);
}

char* ENGINE_PoSTag(IEngine* engine, const char* text) {
  return Analyse(engine, &IEngine::PoSTag, text);
}

char* ENGINE_PhraseBreak(IEngine* engine, const char* text) {
  return Analyse(engine, &IEngine::PhraseBreak, text);
}

// With a synthesizer this runs on a twin of that one's front end, while the other analyses use the
// engine's own. That is why a partial load has to reach both.
char* ENGINE_G2P(IEngine* engine, const char* text) { return Analyse(engine, &IEngine::G2P, text); }

char* ENGINE_G2P_1(const char* text) { return ENGINE_G2P(ENGINE_GetEngine(), text); }

char* ENGINE_G2P_NN(IEngine* engine, const char* text) {
  return Analyse(engine, &IEngine::G2P_NN, text);
}

char* ENGINE_G2P_Auto_NN(IEngine* engine, const char* text) {
  // Differs from ENGINE_G2P_NN only in passing a newline, not a space, as the sentence end.
  return Analyse(engine, &IEngine::G2P_Auto_NN, text);
}

_eTypeResult ENGINE_XML(IEngine* engine, const char* text) {
  if (!engine) return kResultBadRequest;
  // kResultBusy if called from inside an analysis on this thread. kResultOk says that the analysis
  // ran, not how each sentence fared.
  return OnEngine(*engine, kResultOutOfMemory, [&] { return engine->XML(text); });
}

uint32_t GetNumberOfContinuousFullStops(const char* text, int* bytes) {
  const FullStops run = LeadingFullStops(ViewOf(text));
  if (bytes) *bytes = static_cast<int>(run.bytes);
  // UINT32_MAX is a mark, not a count, so test for it before using the number. `bytes` is optional
  // and is filled in either case.
  return run.endsInInvalidUtf8 ? UINT32_MAX : run.count;
}

int ENGINE_SetWaveHeader(void* header, int bytes) {
  return OnVoice(0, [&] { return Global().SetWaveHeader(header, bytes); });
}

_eTypeResult ENGINE_SaveWave(const char* path, const short* pcm, int bytes) {
  return OnVoice(kResultOutOfMemory, [&] { return Global().SaveWave(path, pcm, bytes); });
}

void ENGINE_SaveWave_Header(FILE* stream, int bytes) {
  OnVoice([&] { Global().SaveWave_Header(stream, bytes); });
}

int ENGINE_SaveWave_Pcm(FILE* stream, const short* pcm, int count) {
  return OnVoice(0, [&] { return Global().SaveWave_Pcm(stream, pcm, count); });
}

uint32_t ENGINE_GetVersion(void) {
  // The number of locales times 10,000,000, plus the release number: 3 locales would give
  // 32,304,061. The sum fits 32 bits up to 429 locales.
  return Guard(0, [&] { return Global().GetVersion(); });
}

uint32_t ENGINE_GetVersion_2(IEngine* engine) { return engine ? engine->GetVersion() : 0; }

const char* ENGINE_GetVersion_String(void) {
  // A literal kept apart from the number that ENGINE_GetVersion builds; changing one leaves the
  // other as it was.
  return Guard(nullptr, [&] { return Global().GetVersion_String(); });
}

const char* ENGINE_GetVersion_String_2(IEngine* engine) {
  return engine ? engine->GetVersion_String() : nullptr;
}

const char* ENGINE_GetSupportedLocales(void) {
  return Guard(nullptr, [&] { return Global().GetSupportedLocales(); });
}

// The ZUV calls add no guard, door or lock, for the ENGINE_ calls beneath bring their own. Both
// families act on the same global engine and can be mixed.
_eTypeResult ZUVSetVoice(int mode, const char* root, char ignored, const char* language,
                         const char* country, const char* voice, unsigned speaker) {
  return ENGINE_SetVoice(mode, root, ignored, language, country, voice, speaker);
}

_eTypeResult ZUVCheckVoiceAvailable(int mode, const char* root, char ignored, const char* language,
                                    const char* country, const char* voice, unsigned speaker) {
  return ENGINE_CheckVoiceAvailable(mode, root, ignored, language, country, voice, speaker);
}

_eTypeResult ZUVSet_Language(_eTypeLanguage language, int unused, int alsoUnused) {
  return ENGINE_Set_Language(language, unused, alsoUnused);
}

_eTypeResult ZUVInitialize(void) { return ENGINE_Initialize(); }

_eTypeResult ZUVFinalize(void) { return ENGINE_Finalize(); }

_eTypeResult ZUVInputText(const char* text) { return ENGINE_InputText(text); }

// The plain pull, so engine listeners hear nothing of the samples it fetches.
_eTypeResult ZUVSynthesize(short* buffer) { return ENGINE_Synthesize(buffer); }

void ZUVSetSpeechSpeed(etypeSpeechSpeed preset) { ENGINE_SetSpeechSpeed(preset); }

_eTypeResult ZUVVoiceControl(int pitch, int spectrum, int speed) {
  return ENGINE_VoiceControl(pitch, spectrum, speed);
}

int ZUVGetSamplingRate(void) { return ENGINE_GetSamplingRate(); }

int ZUVGetFramePeriod(void) { return ENGINE_GetFramePeriod(); }

uint32_t ZUVGetVersion(void) { return ENGINE_GetVersion(); }

const char* ZUVGetVersion_String(void) { return ENGINE_GetVersion_String(); }

_eTypeResult ZUVSaveWave(const char* path, const short* pcm, int bytes) {
  return ENGINE_SaveWave(path, pcm, bytes);
}
