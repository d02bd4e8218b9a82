/* The engine's C calls. A host selects a voice, starts the engine and hands it text:
 *
 *     ENGINE_SetVoice(kModePlain, root, 0, "en", "US", "f", 0);
 *     ENGINE_Initialize();
 *     ENGINE_SetAudioCallback(OnAudio, user);
 *     ENGINE_InputText("Hello world.");
 *     ENGINE_Finalize();
 *
 * Calls without an engine argument work on the one global engine. One thread at a time may use an
 * engine, and its callbacks may only stop it and change its controls; but ENGINE_Initialize and
 * ENGINE_Finalize may come from any thread, also while tasks (zuv/tasks.h) run. All text is UTF-8.
 * Arguments stay the host's, and are not kept after the call unless it says so. */
#ifndef ZUV_ENGINE_H
#define ZUV_ENGINE_H

#include <stdio.h>

#include "zuv/api.h"
#include "zuv/audio_callback.h"
#include "zuv/label.h"
#include "zuv/locale.h"
#include "zuv/origin.h"
#include "zuv/result.h"
#include "zuv/voice.h"

#ifdef __cplusplus
class IEngine; /* see zuv/engine_interface.h */
#else
typedef struct IEngine IEngine;
typedef struct ILabelListener ILabelListener;
#endif

ZUV_BEGIN_C

/* ---- Engine objects ---- */

/* Each returns a further IEngine, independent of all others, or null. The host deletes it. */
ZUV_API void* IENGINE_New(void);
ZUV_API void* EngineInterface_New(void);
ZUV_API void* ENGINE_New(void);
/* Each finalises and frees such an engine; null does nothing. */
ZUV_API void IENGINE_Delete(void* engine);
ZUV_API void EngineInterface_Delete(void* engine);
ZUV_API void ENGINE_Delete(void* engine);

/* The global engine, which lives as long as the library is loaded, and its configuration, which
 * lives until CreateEngine replaces the engine's voice. */
ZUV_API IEngine* ENGINE_GetEngine(void);
ZUV_API void* ENGINE_GetConfig(void);
/* The synthesizer's model and label queue, valid until it is finalised; null without them. */
ZUV_API void* ENGINE_GetModel(void);
ZUV_API CLabel* ENGINE_GetLabel(void);

/* Releases a string that an analysis call or ENGINE_LoadProperty handed out. */
ZUV_API void ENGINE_Free(const void* text);

/* ---- Selecting a voice ---- */

/* Selects the voice below `root`; nothing is loaded yet. `mode` is an _eTypeTTSMode; `language` and
 * `country` are codes or English names. `voice` is one letter: "f" and "m" are parametric voices,
 * "F", "M", "c", "g", "h", "l", "p" and "s" port-engine voices. A voice that is missing, or that
 * no such letter names, is replaced by voice "f" 0 of a related locale if there is one (the
 * language stays the one asked for). Returns kResultBadRequest, kResultFileNotOpened or
 * kResultOutOfMemory on failure, and then keeps the earlier selection, and a started voice speaks
 * on; kResultBusy from inside an audio callback. Large voice files are mapped while loaded: replace
 * them by renaming, never by rewriting them in place. */
ZUV_API _eTypeResult ENGINE_SetVoice(int mode, const char* root, char ignored, const char* language,
                                     const char* country, const char* voice, unsigned speaker);
/* The same for files that the host has opened. Nothing is checked until ENGINE_Initialize. */
ZUV_API _eTypeResult ENGINE_SetVoiceWithFD(int mode, const _VoiceDataFdInfo* records, int count,
                                           const char* language, const char* country,
                                           const char* voice, unsigned speaker);
/* As ENGINE_SetVoice, but it selects nothing and tries no other locale. */
ZUV_API _eTypeResult ENGINE_CheckVoiceAvailable(int mode, const char* root, char ignored,
                                                const char* language, const char* country,
                                                const char* voice, unsigned speaker);
/* A constant: "f01" for the dictionary mode of a known language and country, else "f00". */
ZUV_API const char* ENGINE_GetDefaultVoice(int mode, const char* language, const char* country);
/* Does nothing and returns kResultOk. */
ZUV_API _eTypeResult ENGINE_Set_Language(_eTypeLanguage language, int unused, int alsoUnused);

/* ---- Properties ---- */

/* Each reads one property from the cfg data of a voice that is not loaded. `*out` becomes a copy
 * for ENGINE_Free, or null if there is no such property. */
ZUV_API _eTypeResult ENGINE_LoadProperty(const char** out, const char* key, const char* root,
                                         char ignored, const char* language, const char* country,
                                         const char* voice, unsigned speaker);
ZUV_API _eTypeResult ENGINE_LoadProperty_1(const char** out, const char* key, const char* folder,
                                           const char* file);

/* Properties of the loaded voice, or null. They are the engine's, valid until it is next started or
 * finalised. The last three are "version", "_language" and "_country". */
ZUV_API const char* ENGINE_GetProperty(const char* key);
ZUV_API const char* ENGINE_GetProperty_2(IEngine* engine, const char* key);
ZUV_API const char* ENGINE_GetInventoryVersion(void);
ZUV_API const char* ENGINE_GetLanguage(void);
ZUV_API const char* ENGINE_GetCountry(void);
/* Stores nothing and returns kResultPropertiesReadOnly. */
ZUV_API _eTypeResult ENGINE_SetProperty(const char* key, const char* value);

/* ---- Starting and ending ---- */

/* These two change the global engine through the same door as the task calls that start and end
 * it (zuv/tasks.h), and so do the IEngine operations behind them when called on it: the changes
 * come from any thread, also while tasks run, and are made one after the other. Where a change
 * would wait for itself it does nothing and returns kResultBusy: from inside the audio callback, a
 * task's callback, an engine listener while the engine tells it, or a label listener of a text that
 * is being pulled (a port-engine voice makes that text on a thread of its own, which the pull waits
 * for; a parametric voice makes it inside the pull). Call ENGINE_Stop there, and these when the
 * call that they interrupt has returned. An engine listener that throws does not
 * keep the others from being told; the call then returns kResultOutOfMemory, and what it told of
 * has happened all the same. */

/* Loads the selected voice, in place of any loaded one, and resets the controls to the voice's own.
 * Returns the code of what failed; kResultOk too when no voice is selected. A failure leaves no
 * voice loaded, and names memory when that ran out (kResultOutOfMemory or a kResultNoMemoryFor
 * code). While tasks run, it first waits for those being spoken, as far as their audio has room (a
 * task cut short gives kTaskCutShort); the waiting ones wait on, and the threads start again once
 * the voice has started. If they cannot, the voice is loaded all the same and the listeners are
 * told so, the waiting tasks are dropped (kTaskDropped), and InitializeCommonEngine starts the
 * threads; it returns kResultOutOfMemory when memory for the threads ran out, else
 * kResultNoSynthesizer, as the tasks have none. */
ZUV_API _eTypeResult ENGINE_Initialize(void);
/* Unloads the voice and forgets its kind, so a voice must be selected again. It asks for no
 * memory. It first ends the task threads as ReleaseCommonEngine does: tasks being spoken finish, as
 * far as their audio has room (else kTaskCutShort), and waiting ones give kTaskDropped. Then it
 * tells the listeners OnFinalize. Returns kResultOk; kResultBusy where it is refused (above), and
 * the voice stays loaded; kResultOutOfMemory, as for any exception, when an engine listener throws
 * from OnFinalize, and the voice is unloaded all the same. */
ZUV_API _eTypeResult ENGINE_Finalize(void);

/* Each starts only the engine's own front end, for the analysis calls, from records of the cfg and
 * the language data. It replaces the selected voice's files; one that fails, for memory too, leaves
 * the selection, the settings and the front end as they were. kResultBusy while a task speaks on
 * the engine. */
ZUV_API _eTypeResult ENGINE_InitializeFrontEnd(IEngine* engine, const _VoiceDataFdInfo* records,
                                               int count);
ZUV_API _eTypeResult ENGINE_InitializeFrontEnd_1(const _VoiceDataFdInfo* records, int count);
/* Sets gCtrl_bDoNotLoadUnitDB and returns its address. It may come from any thread: a voice reads
 * the switch as it starts, and a task as its text begins. */
ZUV_API int* ENGINE_LoadOnlyFrontEnd(int flag);

/* Each adds or replaces sections of the synthesizer's language data, one for each file: by path, by
 * _VoiceDataFdInfo records, or as "manifest.txt" in the folder `path` lists them. The engine's own
 * front end, which the tasks share, takes the same sections; each file is read once. A file that
 * does not open gives kResultLanguageFileNotOpened and keeps what the files before it added; any
 * other failure unloads the synthesizer's data until the next ENGINE_Initialize, except one for
 * memory that could change nothing. Not while a text is being spoken: a port-engine voice then
 * gives kResultBusy, as a task that speaks does. kResultNoSynthesizer before ENGINE_Initialize. */
ZUV_API _eTypeResult ENGINE_LoadPartialBinary(int count, const char* const* paths);
ZUV_API _eTypeResult ENGINE_LoadPartialBinaryWithFD(int count, const void* records);
ZUV_API _eTypeResult ENGINE_LoadPartialBinaryWithManifest(const char* path);

/* ---- Speaking ---- */

/* Sets the callback, or with null goes back to pulling. `user` is kept. Returns kResultOk. */
ZUV_API _eTypeResult ENGINE_SetAudioCallback(ZuvAudioCallback callback, void* user);
/* The most bytes for one call of the callback; 8160 after each ENGINE_Initialize, and
 * kResultNoSynthesizer before. Fewer than a sample's 2 bytes give kResultBadRequest. */
ZUV_API _eTypeResult ENGINE_SetMaxBufferSize(int bytes);

/* Hands over plain text or SSML. With a callback, all of it is spoken before the call returns
 * (kResultStopped after ENGINE_Stop). Without one the host pulls the samples, and the origins of
 * the pulls point into `text`, also those of pulls past its end: the host keeps it alive until the
 * next ENGINE_InputText or ENGINE_Finalize, or for as long as it reads those origins. A null or
 * empty text gives kResultEmptyText on every voice, and the callback is not called. Without a
 * synthesizer it does nothing and returns kResultOk, or kResultNotInitialized while the last
 * ENGINE_Initialize has failed. */
ZUV_API _eTypeResult ENGINE_InputText(const char* text);

/* Pulls 80 samples into `buffer` and returns kResultOk; or returns a mark with no samples, or
 * kResultEndOfText, or an error. Only parametric voices give marks: kResultEndOfLabel after each
 * run of sounds up to a pause, and kResultEndOfSentence after each sentence. A port-engine voice
 * gives kResultOk until kResultEndOfText; the origins that ENGINE_Synthesize_1 gives tell which
 * sentence its blocks speak. Two errors are refusals that touch nothing, so the text goes on with
 * the next pull: kResultNoSampleBuffer (a null argument, or no room for the samples) and
 * kResultBusy (from the audio callback, or from inside a pull: its label and engine listeners).
 * Without a started voice there is no text, and a pull gives kResultNoSynthesizer or
 * kResultNotInitialized. A start or end of the voice between two pulls, from any thread, cuts the
 * text (so does a voice loaded for tasks by the IEngine operation Initialize(folder, count)): the
 * pulls then give kResultBadState, or kResultNoSynthesizer while no voice is started, until the
 * next ENGINE_InputText. Any other error, kResultOutOfMemory among them, ends the text: no later
 * pull returns kResultEndOfText for it (a parametric voice gives kResultBadState, a port-engine
 * voice the error again), nothing of it stays in the label queue, and the next ENGINE_InputText
 * speaks without ENGINE_Stop. */
ZUV_API _eTypeResult ENGINE_Synthesize(short* buffer);
/* The same for up to `size` samples (a port-engine voice needs room for 80), with their number and
 * the text that they came from. `*origin` is the engine's, valid until the next call. Once the text
 * has ended, or was stopped, later pulls give the origin of its last sentence again, or of where
 * it ended, which points into the ended text, until the next ENGINE_InputText or ENGINE_Finalize
 * (a parametric voice with kResultBadState; a port-engine voice with kResultEndOfText, each after
 * a block of silence whose origin is empty). */
ZUV_API _eTypeResult ENGINE_Synthesize_1(int* count, const _T_Origin** origin, short* buffer,
                                         int size);
/* Ends the text that is being spoken. It may be called from the callback. From a label listener of
 * a text that a port-engine voice pulls it does nothing, as the voice makes that text on the
 * listener's own thread. */
ZUV_API void ENGINE_Stop(void);

/* Adds one of at most three listeners to the label queue; the host keeps it alive. The queue is the
 * started voice's, which keeps it until the next start, or with none started that of the engine's
 * own front end, which keeps it through every load and CreateEngine. Refused while a port-engine
 * voice is speaking. */
ZUV_API bool ENGINE_AddListener(ILabelListener* listener);

/* The samples made since the count was last reset. */
ZUV_API uint32_t ENGINE_GetNumberOfGeneratedPcms(void);
ZUV_API void ENGINE_ResetNumberOfGeneratedPcms(void);

/* Of the loaded voice: samples per second, and samples per frame. */
ZUV_API int ENGINE_GetSamplingRate(void);
ZUV_API int ENGINE_GetFramePeriod(void);

/* ---- Controls; set them after ENGINE_Initialize ---- */

ZUV_API void ENGINE_SetSpeechSpeed(etypeSpeechSpeed preset);
/* Each in percent, where 100 is the voice's own. Returns kResultOk. */
ZUV_API _eTypeResult ENGINE_VoiceControl(int pitch, int spectrum, int speed);
ZUV_API void ENGINE_VoiceSelect(eVoiceType type);
/* Each sets one control to the voice's own value plus `offset`. For a parametric voice these are
 * the duration factor, the pitch shift in Hz and the all-pass constant. */
ZUV_API void ENGINE_SetCtrlParam_SpeechSpeed(float offset);
ZUV_API void ENGINE_SetCtrlParam_Pitch(float offset);
ZUV_API void ENGINE_SetCtrlParam_Spectrum(float offset);
/* Chooses a speaker of a multi-speaker voice; kResultNotSupported if it has no such speaker.
 * `language` and `country` are not read. */
ZUV_API _eTypeResult ENGINE_ChangeSpeaker(const char* language, const char* country,
                                          const char* voice, unsigned speaker);

/* ---- Analysis without speech ----
 * These need the engine's own front end (ENGINE_InitializeFrontEnd); only G2P takes the
 * synthesizer's if there is one. Each returns a string for ENGINE_Free, or null when memory runs
 * out. It is empty without a front end, and ends with the first sentence that fails. A label
 * listener that an analysis of the engine's own front end tells gets "" from another analysis on
 * it, and kResultBusy, with nothing changed, from ENGINE_XML, ENGINE_InitializeFrontEnd and the
 * partial loads, which would take that front end away under the analysis. */

ZUV_API char* ENGINE_SentenceBreak(IEngine* engine, const char* text); /* one line for each */
ZUV_API char* ENGINE_Tokenize(IEngine* engine, const char* text);      /* token types and texts */
ZUV_API char* ENGINE_Normalize(IEngine* engine, const char* text);     /* the words as spoken */
ZUV_API char* ENGINE_Normalize_1(const char* text);
ZUV_API char* ENGINE_Normalieze_NE(IEngine* engine, const char* text); /* the same as JSON */
ZUV_API char* ENGINE_PoSTag(IEngine* engine, const char* text);        /* word/tag */
ZUV_API char* ENGINE_PhraseBreak(IEngine* engine, const char* text);   /* word/break */
ZUV_API char* ENGINE_G2P(IEngine* engine, const char* text);           /* phonemes */
ZUV_API char* ENGINE_G2P_1(const char* text);
ZUV_API char* ENGINE_G2P_NN(IEngine* engine, const char* text);      /* each word in braces */
ZUV_API char* ENGINE_G2P_Auto_NN(IEngine* engine, const char* text); /* and sentences on lines */
/* Runs the whole front end; its output goes to gXML_fp and the label listeners. Returns kResultOk,
 * or kResultBusy from a label listener of an analysis of the same front end. */
ZUV_API _eTypeResult ENGINE_XML(IEngine* engine, const char* text);

/* Counts the ideographic full stops that `text` begins with, an ellipsis as three, and stores their
 * size in `*bytes`. Returns UINT32_MAX at invalid UTF-8. */
ZUV_API uint32_t GetNumberOfContinuousFullStops(const char* text, int* bytes);

/* ---- WAV files, at the voice's sampling rate ---- */

/* Fills the 44 bytes at `header` for `bytes` bytes of samples and returns `bytes`. Given null, it
 * returns `bytes` + 36. A negative size, or one whose answer an int cannot hold, gives 0. */
ZUV_API int ENGINE_SetWaveHeader(void* header, int bytes);
/* Writes a whole file; kResultFileNotOpened if that fails. */
ZUV_API _eTypeResult ENGINE_SaveWave(const char* path, const short* pcm, int bytes);
/* These write to a stream that stays open. The second returns the samples written. */
ZUV_API void ENGINE_SaveWave_Header(FILE* stream, int bytes);
ZUV_API int ENGINE_SaveWave_Pcm(FILE* stream, const short* pcm, int count);

/* ---- Version; the strings are constants ---- */

ZUV_API uint32_t ENGINE_GetVersion(void);
ZUV_API uint32_t ENGINE_GetVersion_2(IEngine* engine);
ZUV_API const char* ENGINE_GetVersion_String(void);
ZUV_API const char* ENGINE_GetVersion_String_2(IEngine* engine);
/* The locale codes, each followed by ';'. */
ZUV_API const char* ENGINE_GetSupportedLocales(void);

/* ---- Older names; each does what its ENGINE_ twin does ---- */

ZUV_API _eTypeResult ZUVSetVoice(int mode, const char* root, char ignored, const char* language,
                                 const char* country, const char* voice, unsigned speaker);
ZUV_API _eTypeResult ZUVCheckVoiceAvailable(int mode, const char* root, char ignored,
                                            const char* language, const char* country,
                                            const char* voice, unsigned speaker);
ZUV_API _eTypeResult ZUVSet_Language(_eTypeLanguage language, int unused, int alsoUnused);
ZUV_API _eTypeResult ZUVInitialize(void);
ZUV_API _eTypeResult ZUVFinalize(void);
ZUV_API _eTypeResult ZUVInputText(const char* text);
ZUV_API _eTypeResult ZUVSynthesize(short* buffer);
ZUV_API void ZUVSetSpeechSpeed(etypeSpeechSpeed preset);
ZUV_API _eTypeResult ZUVVoiceControl(int pitch, int spectrum, int speed);
ZUV_API int ZUVGetSamplingRate(void);
ZUV_API int ZUVGetFramePeriod(void);
ZUV_API uint32_t ZUVGetVersion(void);
ZUV_API const char* ZUVGetVersion_String(void);
ZUV_API _eTypeResult ZUVSaveWave(const char* path, const short* pcm, int bytes);

ZUV_END_C

#endif
