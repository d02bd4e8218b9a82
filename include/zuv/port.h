/* The port engine: phoneme markup in, samples and timed events out.
 *
 *   setRootPath, initialize, loadVoice, openTtSPort, portSetCustomAudioPlugin,
 *   then for each request: portSetParameter..., portSendXml,
 *   and at the end: closePort, terminateService.
 *
 * The host calls setRootPath and initialize itself: the engine, which loads its own voices from its
 * own folders, starts nothing for it. A port belongs to one thread at a time; only portStop may
 * come from another. Different ports may run on different threads. The calls on the service and its
 * voices may come from any thread, also while the engine starts and ends its own voices in the
 * same service. From inside its own plug-in a port may be stopped or reset, but not closed, and it
 * refuses new jobs and plug-ins. Strings are copied unless a call says otherwise. A failure that
 * has a message prints it on the standard error stream. */
#ifndef ZUV_PORT_H
#define ZUV_PORT_H

#include "zuv/api.h"
#include "zuv/port_audio.h"

#ifdef __cplusplus
#include <string>
#include <vector>
#endif

/* Where a port's audio goes. Every type but the custom one opens the null destination, which only
 * tells on the standard output what it receives. */
enum PortAudioType {
  kPortAudioNull = 0,
  kPortAudioDefault = 1,
  kPortAudioRaw = 2,
  kPortAudioWav = 3,
  kPortAudioWavs = 4,
  kPortAudioMp3 = 5,
  kPortAudioSapi5 = 6,
  kPortAudioCustom = 7,
  kPortAudioOgg = 8
};

/* The flags of a job. */
enum PortJobFlag {
  kPortJobXml = 1,     /* else plain text, which is accepted but makes no sound */
  kPortJobFile = 2,    /* has no effect: the content is never taken for a file name */
  kPortJobRunNow = 4,  /* else the host advances the job with portProcessDone */
  kPortJobComplete = 8 /* an XML job without this flag is never processed */
};

/* Why an XML job ended early, or that it passed over a sentence. portGetAudioDuration returns the
 * code negated. */
enum PortJobError {
  kPortErrorNone = 0,
  kPortErrorParsingReported = 11, /* with a message */
  kPortErrorParsing = 12,         /* malformed, or nested deeper than 1024 elements */
  kPortErrorSpeakingReported = 21,
  kPortErrorSpeaking = 22,
  /* The port had no voice for a sentence, which made no sound: none was named or listed for its
   * language, or none of that name is loaded or found. The job speaks the rest all the same. */
  kPortErrorNoVoice = 23
};

/* Integer parameters that give one port its own speaker, vocoder speaker and emotion of a neural
 * voice. Unset or negative, they leave the voice's own, as setSpeakerIndex and its kin set them. */
#define ZUV_PORT_SPEAKER_INDEX "Speaker-Index"
#define ZUV_PORT_VOCODER_SPEAKER_INDEX "Vocoder-Speaker-Index"
#define ZUV_PORT_EMOTION_INDEX "Emotion-Index"

/* The commands of portProxy. */
enum PortCommand {
  kPortCommandClose = 1,
  kPortCommandAddJob = 2,  /* argument: the content, or null to stop; extra: the flags */
  kPortCommandAdvance = 3, /* as portProcessDone */
  kPortCommandReset = 4,
  kPortCommandSetPlugin = 5 /* a PortAudioPlugin and its context, or a PortAudioHost and 0 */
};

ZUV_BEGIN_C

/* ---- Folders and configuration ---- */

/* The folder of the library, and the root below which the engine's files lie (at first the same).
 * Each ends with one '/' or is empty, belongs to the library and must not be changed. */
ZUV_API char* getBinPath(void);
ZUV_API char* getRootPath(void);

/* Sets the root; a `relative` path starts from the library's folder. Null changes nothing. */
ZUV_API void setRootPath(const char* path, bool relative);

/* Looks for MarevoltaTtS.cfg in `folder` (which ends with '/'; null for the library's), then in
 * /etc/marvtts/. A file found there is not read, and nothing in it takes effect. Where there is
 * none, and no "data" folder in `folder`, an existing /usr/share/MarevoltaTtS/ becomes the root.
 * Call it while no port is at work. */
ZUV_API void loadConfigFile(const char* folder);

/* Appends a line to the log file in the root; the text "closePort" deletes the file instead. */
ZUV_API void marv_log(int ignored, int code, const char* text);

/* Always -1. */
ZUV_API long get_file_changed_time(const char* path);

#ifdef __cplusplus
/* Appends the names in `folder` that end with '.' and `extension`; with null, all of them. */
ZUV_API void ListFilesX(std::string folder, const char* extension, std::vector<std::string>* names);
#endif

/* ---- The service and its voices ---- */

/* Set by initialize, cleared by terminateService: the host's, which the engine's voices leave. Read
 * it only on the thread that starts and ends the service, as no lock guards the reading. */
ZUV_API extern bool initialized;

/* Reads ROOT/modules.txt and lists the voices in ROOT/data/voices/. Does nothing while
 * `initialized` is set. `modelFiles`, here and below, is the engine's own record: hosts pass null.
 */
ZUV_API void initialize(const char* appName, void* modelFiles);

/* Unloads every voice that the host loaded. The engine's own stay loaded until the engine lets go
 * of them. A running job keeps its voice until it ends. */
ZUV_API void terminateService(void);

/* Opens the voice NAME.kvx or NAME in the voice folder, or else the file `name` itself, whatever
 * voices the engine holds. A file that the engine has open already is shared, but not what the
 * engine sets on it. Returns -1 for success, 0 if there is no such voice or it is damaged, and -2,
 * with a message on the standard error stream where there is one, for a file of another version,
 * for a side file (NAME.kvx.skips or NAME.kvx.bnskips) that is larger than the voice file and
 * 64 MiB, or that is there and cannot be opened or read, or when memory ran out; then nothing is
 * loaded. A port's job takes a voice that fails for its side files for a missing one. */
ZUV_API int loadVoice(const char* name, void* modelFiles, bool decoderEmbedding);

/* Unloads one voice that the host loaded, or all for a null or empty name. Returns 0, or -1 if the
 * host had not loaded it. */
ZUV_API int unloadVoice(const char* name);

/* The voice with this id that the host loaded, as an opaque handle, valid until it is unloaded;
 * else null. The engine's voices are never given. */
ZUV_API void* getDiphoneDB(unsigned id);

/* Settings of a neural voice that the host loaded, for every port of the host, and for none of the
 * engine's. They return 0, or -2 on failure. */
ZUV_API int setSpeakerIndex(const char* voice, int index);
ZUV_API int setVocoderSpeakerIndex(const char* voice, int index);
ZUV_API int setEmotionIndex(const char* voice, int index);

/* The installed voices. Names are matched without regard to case; an unknown one gives null or 0.
 * The texts belong to the library and are valid until the voices are next listed. */
ZUV_API int getNumberOfVoices(void);
ZUV_API const char* getVoiceName(int index);
ZUV_API const char* getVoiceLanguage(const char* name);
ZUV_API const char* getVoiceGender(const char* name); /* "Male", "Female" or "" */
ZUV_API unsigned getVoiceSRate(const char* name);

/* The same four under their other names. */
ZUV_API const char* getVoiceNameX(int index);
ZUV_API const char* getVoiceLanguageX(const char* name);
ZUV_API const char* getVoiceGenderX(const char* name);
ZUV_API unsigned getVoiceSRateX(const char* name);

/* ---- Ports ---- */

/* Opens a port from lines that name modules or hold "audio=custom" and "samplerate=N". `config` is
 * the name of a file with such lines, the lines themselves, or null. Returns null on failure. */
ZUV_API void* openPort(const char* config);

/* Opens a port with every module. A custom destination takes a `sampleRate` from 500 to 768000,
 * or 0 for 44100. `fileName` and `bitRate` are not used. Returns null on failure. */
ZUV_API void* openTtSPort(unsigned char audioType, const char* fileName, unsigned sampleRate,
                          unsigned bitRate);

ZUV_API void closePort(void* port);
ZUV_API bool supportsAudioType(unsigned type);

/* Sends the audio to the PortAudioPlugin `plugin` and restarts the port's clock. If `plugin` is
 * null, `context` points at a PortAudioHost. Returns 0, or -1 on failure. */
ZUV_API int portSetCustomAudioPlugin(void* port, const void* plugin, void* context);

/* portStop ends the running job at its next step, and portReset drops it. They return 0. */
ZUV_API int portStop(void* port);
ZUV_API int portReset(void* port);

/* Advances the job by one node. Returns 1 once it is finished, else 0. */
ZUV_API int portProcessDone(void* port);

/* Stops the job. Returns the milliseconds of audio written, or minus the job's PortJobError:
 * -kPortErrorNoVoice if a sentence made no sound for want of a voice, though the rest was spoken.
 */
ZUV_API int64_t portGetAudioDuration(void* port);

/* Runs a PortCommand. Returns 0 (or what portProcessDone would), or -1 on failure. */
ZUV_API int portProxy(void* port, unsigned command, void* argument, uintptr_t extra);

/* ---- Parameters ----
 * An attribute in the markup holds over a parameter. A typed value hides the text of the same name
 * from its own getter only. Setters return 0, or -1 on failure. */

ZUV_API int portSetParameter(void* port, const char* name, const char* value);
ZUV_API int portSetBoolParameter(void* port, const char* name, bool value);
ZUV_API int portSetIntParameter(void* port, const char* name, int value);
ZUV_API int portSetFloatParameter(void* port, const char* name, float value);
/* Stores "Content-Encoding". Content is always read as UTF-8. */
ZUV_API int portSetEncoding(void* port, const char* encoding);

/* Returns `fallback` itself, or a text that is valid until the port is closed. */
ZUV_API const char* portGetParameter(void* port, const char* name, const char* fallback);
ZUV_API bool portGetBoolParameter(void* port, const char* name, bool fallback);
ZUV_API int portGetIntParameter(void* port, const char* name, int fallback);
ZUV_API float portGetFloatParameter(void* port, const char* name, float fallback);

/* ---- Content ----
 * Content ends at its NUL; a `length` above 0 is only stored, as "Content-Length". These return 0,
 * also for malformed XML (see portGetAudioDuration), or -1 on failure. */

/* Replaces the port's job. `flags` are PortJobFlag bits. */
ZUV_API int portSendContent(void* port, const char* content, int length, int flags);

/* These run the job to its end. The attributes of an XML job's root stay for later jobs. */
ZUV_API int portSendText(void* port, const char* text, int length);
ZUV_API int portSendXml(void* port, const char* xml, int length);
/* The name is the content: no file is read. */
ZUV_API int portSendTextFile(void* port, const char* fileName);
ZUV_API int portSendXmlFile(void* port, const char* fileName);

/* Remembers a lexicon id on the port. */
ZUV_API int portAddLexicon(void* port, const char* id, const char* ignored);

ZUV_END_C

#endif
