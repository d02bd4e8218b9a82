/* Tasks: many requests at once for one port-engine voice.
 *
 *   CreateEngine(NULL, folder, NULL, threads);
 *   void* task = CreateTask();
 *   SetTaskText(task, "Hello.");
 *   StartTask(task);
 *   while ((bytes = FetchAudio(task, buffer)) > 0) play(buffer, bytes);
 *   DeleteTask(task);
 *   ReleaseEngine();
 *
 * Every call here may come from any thread. They work on the global engine behind the ENGINE_
 * calls. Of those, ENGINE_Initialize and ENGINE_Finalize may come meanwhile, from any thread: they
 * change the engine through the same door as the four calls here that start and end it (below).
 * The other ENGINE_ calls keep to one thread at a time, and not while a task is spoken. Audio is
 * 16-bit signed mono PCM. Strings are copied. */
#ifndef ZUV_TASKS_H
#define ZUV_TASKS_H

#include "zuv/api.h"

/* The failures of these calls. A positive result is an _eTypeResult. */
enum TaskResult {
  kTaskOk = 0,
  kTaskRefused = -1, /* a null argument, no memory to queue a task, or a call that does not fit
                        the task's state */
  kTaskNoSynthesizer = -3,
  kTaskNoThreads = -10,
  kTaskVoiceNotLoaded = -12,
  kTaskBadContentType = -20,
  kTaskBadAccept = -21,
  kTaskBadSpeaker = -22,
  kTaskBadOption = -23,
  kTaskBadMultiSpeaker = -24,
  kTaskQueueFull = -40,
  kTaskDropped = -41, /* still waiting when the threads ended, so not spoken at all */
  kTaskCutShort = -42 /* running when the threads ended, with a bufferful not fetched: the audio
                         made until then comes first */
};

enum {
  /* FetchAudio's buffer holds this many bytes times the task's speed rate. */
  kTaskAudioBytes = 8192000,
  /* The room of each buffer that GetLanguage, GetSpeakers and GetTaskOptionPair fill; a longer
   * text is cut to fit. A task's own text may be of any length. */
  kTaskTextBytes = 256,
  kTaskOptionPairs = 3
};

/* `data` is valid during the call. The final call is (NULL, 0, 1, user). */
typedef void (*TaskAudioCallback)(const void* data, unsigned bytes, int last, void* user);
typedef void (*TaskFetchNotification)(int bytes, int last);

ZUV_BEGIN_C

/* ---- The engine ---- */

/* Loads the voice in `folder`, which holds "cfg", "lng" and the database (or, if it is named
 * "belib", has that in "data/voices/"), and lets `count` tasks, 1 to 10, run at once. Returns a
 * TaskResult or the code of the voice's failure, which names memory (kResultOutOfMemory or a
 * kResultNoMemoryFor... code) when memory for the voice or the threads ran out.
 *
 * The voice loads while the engine's threads go on with their tasks. A folder that cannot be
 * loaded, for memory too, leaves the engine as it was, with its threads and waiting tasks. Once it
 * has loaded, the threads end, as by ReleaseCommonEngine but with the waiting tasks kept, and the
 * new voice replaces the engine's, also one that ENGINE_Initialize started: ENGINE_InputText gives
 * kResultNotInitialized until the next ENGINE_Initialize. The engine's listeners and its audio
 * callback stay. The waiting tasks are dropped, as kTaskDropped, once the new threads have started;
 * then the listeners are told OnInitialized. A listener may use every call here but the changes,
 * and may wait for other threads that use them, also from tasks' callbacks, but not for a thread
 * that asks for a change, which waits for the one under way. One that throws gives
 * kResultOutOfMemory, the others are told all the same, and the new voice is in place. If memory
 * runs out for the new threads, the engine keeps its voice and starts its threads again, which
 * speak the waiting tasks; only if memory runs out for those as well does it give kTaskNoThreads,
 * with the waiting tasks dropped, the engine's voice still loaded and InitializeCommonEngine to
 * start them.
 *
 * The changes of the engine, this call, ReleaseEngine, InitializeCommonEngine, ReleaseCommonEngine,
 * ENGINE_Initialize and ENGINE_Finalize, are made one after the other, from any thread. Where one
 * would wait for itself it is refused at once and changes nothing: these four give kTaskRefused
 * from a task's callback or from a listener that one of them is telling, and kResultBusy from the
 * audio callback of ENGINE_InputText or from a listener that an ENGINE_ call is telling. */
ZUV_API int CreateEngine(void* ignored, const char* folder, void* alsoIgnored, int count);

/* ReleaseCommonEngine, then tells the listeners OnFinalize, as CreateEngine tells them of a start,
 * and unloads the voice: a task that a listener starts gives kTaskNoSynthesizer. Tasks stay valid,
 * and their audio can be fetched. Refused as CreateEngine is, with nothing changed. A listener that
 * throws gives kResultOutOfMemory, the others are told all the same, and the voice is unloaded. */
ZUV_API int ReleaseEngine(void);

/* Start and end only the threads. Ending them lets running tasks finish while their hosts fetch
 * their audio; a task with a bufferful of audio not fetched is cut short, and its FetchAudio gives
 * that audio and then kTaskCutShort. Waiting tasks finish without audio: their FetchAudio gives
 * kTaskDropped. So does every change that ends the threads: ReleaseEngine, CreateEngine,
 * ENGINE_Initialize (which keeps the waiting tasks instead) and ENGINE_Finalize. Refused as
 * CreateEngine is, with nothing changed.
 * Starting ends the threads that run, as ending does, and starts `count` in their place, which
 * drop the waiting tasks once they have started. It gives
 * kTaskNoSynthesizer, before any thread ends, without a voice or for a `count` that CreateEngine
 * refuses. Where the new threads cannot start it gives kResultOutOfMemory when memory for them ran
 * out, else kTaskNoThreads, and those that ran start again, keeping the waiting tasks; only if
 * they cannot start either is the answer kTaskNoThreads, with no thread running and the waiting
 * tasks dropped. */
ZUV_API int InitializeCommonEngine(int count);
ZUV_API int ReleaseCommonEngine(void);

/* These texts belong to the library. The second may be null, and is valid until the next voice. */
ZUV_API const char* GetEngineVersion(void);
ZUV_API const char* GetInventoryVersion(void);

/* Copy the voice's language and its code, such as "F01", to `out`. They return 0. */
ZUV_API int GetLanguage(char* out);
ZUV_API int GetSpeakers(char* out);

/* As ENGINE_G2P_1 and ENGINE_Normalize_1: the caller releases the result with ENGINE_Free. */
ZUV_API char* GetG2P(const char* text);
ZUV_API char* GetNormalize(const char* text);

/* ---- Setting a task up ----
 * A task runs with what was set when it was started. */

/* Null when memory is short. */
ZUV_API void* CreateTask(void);

/* Stops the task, waits until no thread works on it, and frees it. May come from the task's own
 * callback, which is then not called again. */
ZUV_API void DeleteTask(void* task);

ZUV_API int SetTaskText(void* task, const char* text);

/* Options are named like HTTP headers; case and a longer name make no difference. A failure
 * changes nothing.
 *   Content-Type   text/plain or application/json, with charset=utf-8
 *   Accept         audio/raw, with samplerate (24000), speedrate, f0rate, ending_silence_duration,
 *                  control_ending_silence, bitrate and coding. The codings silk and opus are
 *                  accepted and give no audio. A sample rate is 500 to 768000, or 0 for the
 *                  port's own, 44100.
 *   locale         up to 15 characters; only stored
 *   MultiSpeaker   a speaker of the voice, such as F02
 *   speaker        only checked against the voice's code */
ZUV_API int SetTaskOption(void* task, const char* name, const char* value);

/* The headers of the answer. GetTaskOptionOpen returns kTaskOptionPairs, and GetTaskOptionPair
 * fills that many of the caller's buffers in `names` and in `values`; kTaskRefused, with nothing
 * filled, when a task, an array or one of its buffers is null. */
ZUV_API int GetTaskOptionOpen(void);
ZUV_API int GetTaskOptionPair(void* task, char* names[], char* values[]);
ZUV_API int GetTaskOptionClose(void);

/* With a callback, the task runs inside StartTask and there is nothing to fetch. */
ZUV_API void SetTaskAudioCallback(void* task, TaskAudioCallback callback, void* user);

/* ---- Running a task ---- */

/* Queues the task, or gives kTaskQueueFull if 3999 are waiting. A task with a callback instead
 * waits for a free synthesizer, runs, and returns its result; started from another task's callback
 * it does not wait, and gives kTaskQueueFull. A finished task may be started again. It gives
 * kTaskNoSynthesizer while the engine has no voice or no threads: before CreateEngine, after
 * ReleaseEngine or ReleaseCommonEngine, and while a change ends and starts them. When memory runs
 * out, a task without a callback gives kTaskRefused and is not queued; one with a callback gives
 * kResultOutOfMemory, also once it has begun to speak (a queued one then tells minus that code by
 * FetchAudio). A sentence that cannot be spoken for another reason, such as a callback that
 * throws, is passed over, and after the rest the task gives kResultSentenceFailed (minus that by
 * FetchAudio). */
ZUV_API int StartTask(void* task);

/* Waits for audio, moves all that is there to `out`, and returns the number of bytes: 0 once the
 * task has finished and all is fetched or, if it could not speak its text, a negative number: a
 * TaskResult, or minus the _eTypeResult of the failure. A null task or `out`, and a task with a
 * callback, which has nothing to fetch, give kTaskRefused at once. A task whose audio is not
 * fetched waits, and holds its thread, when there is a bufferful.
 *
 * A task's callback holds a synthesizer while it runs, and a fetch or a stop from there may wait
 * for other callbacks. A fetch of a task that waits for a synthesizer waits until one comes free; a
 * stop, until the task's callback has returned. The call that would close a circle of such waits,
 * which could never end, is refused at once: the fetch gives kTaskRefused and the task waits on, a
 * stop returns having asked the task to end. So is a fetch of a waiting task from every callback on
 * an engine of one thread. A task that a callback waits for is dropped, as kTaskDropped, when the
 * threads end, also when a change keeps the other waiting tasks. */
ZUV_API int FetchAudio(void* task, void* out);

/* The same, but waits for 4096 bytes and tells `notify`, which may be null, what it moved. */
ZUV_API int FetchAudio_1(void* task, void* out, TaskFetchNotification notify);

/* 1 once the task makes no more audio, though some may be left to fetch, and also once it has
 * given up on its text (FetchAudio then tells why); else 0. */
ZUV_API int IsTaskFinished(void* task);

/* Ends the task early and returns when it has finished; from its own callback, or where the wait
 * would close a circle (see FetchAudio), at once. */
ZUV_API void StopTask(void* task);

ZUV_END_C

#endif
