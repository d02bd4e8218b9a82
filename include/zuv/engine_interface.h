/* The engine as a C++ class, for hosts that want several. Get one from IENGINE_New or make it
 * directly. Each operation does what the C call of its name in zuv/engine.h does, but may throw
 * std::bad_alloc. The order of the virtual operations is fixed. */
#ifndef ZUV_ENGINE_INTERFACE_H
#define ZUV_ENGINE_INTERFACE_H

#include "zuv/engine.h"
#include "zuv/notation_listener.h"

#ifdef __cplusplus

namespace zuv {
struct EngineState;
}

/* Watches an engine. The host owns the listener and keeps it alive as long as the engine. The
 * listeners are told in the order they were added; one that throws does not keep the others from
 * being told, and the operation then throws that on. */
class IEngineListener {
 public:
  /* `count` is the number of listeners now. */
  virtual void OnAdded(IEngine* engine, int count) = 0;
  virtual void OnInitialized(IEngine* engine) = 0;
  /* Before anything is released. */
  virtual void OnFinalize(IEngine* engine) = 0;
  /* After the text was handed on. */
  virtual void OnInputText(IEngine* engine, const char* text) = 0;
  /* After each Synthesize with a count. */
  virtual void OnSynthesized(IEngine* engine, _eTypeResult result, short* buffer, int count,
                             const _T_Origin* origin) = 0;

 protected:
  ~IEngineListener() = default;
};

class ZUV_API IEngineInterface {};

class ZUV_API IEngine : private IEngineInterface {
 public:
  using IntAudioCallback = void (*)(const char* pcm, int bytes, int textBegin, int textLength,
                                    const char* text, int result, void* user);

  IEngine();
  IEngine(const IEngine&) = delete;
  IEngine& operator=(const IEngine&) = delete;
  virtual ~IEngine();

  virtual _eTypeResult Initialize();
  virtual _eTypeResult Finalize();
  virtual _eTypeResult InputText(const char* text);
  virtual void Stop();
  virtual _eTypeResult SetVoice(int mode, const char* root, char ignored, const char* language,
                                const char* country, const char* voice, unsigned speaker);
  virtual _eTypeResult CheckVoiceAvailable(int mode, const char* root, char ignored,
                                           const char* language, const char* country,
                                           const char* voice, unsigned speaker);
  /* The voice whose "cfg", "lng" and database lie in `folder`. */
  virtual _eTypeResult SetVoice(const char* folder);
  virtual _eTypeResult CheckVoiceAvailable(const char* folder);
  /* kResultNotSupported unless the voice has several speakers. */
  virtual _eTypeResult SetSpeakerIndex(int index);
  virtual _eTypeResult SetAudioCallback(IntAudioCallback callback, void* user);
  virtual _eTypeResult SetMaxBufferSize(int bytes);
  virtual uint32_t GetVersion();
  virtual const char* GetVersion_String();
  virtual const char* GetDefaultVoice(int mode, const char* language, const char* country);
  virtual const char* GetSupportedLocales();
  virtual int GetSamplingRate();
  virtual _eTypeResult VoiceControl(int pitch, int spectrum, int speed);
  virtual const char* GetProperty(const char* key);
  virtual _eTypeResult LoadProperty(const char** out, const char* key, const char* root,
                                    char ignored, const char* language, const char* country,
                                    const char* voice, unsigned speaker);
  virtual _eTypeResult ChangeSpeaker(const char* language, const char* country, const char* voice,
                                     unsigned speaker);
  /* Gives the synthesizer's front end an INotationListener. 1, or 0 without a synthesizer or
   * while a port-engine voice is speaking. */
  virtual int SetNotationListener(void* listener);
  /* From `root`, or from `records` if that is null. */
  virtual _eTypeResult SetVoice(_eTypeTTSMode mode, const char* language, const char* country,
                                const char* voice, unsigned speaker, const char* root,
                                const _VoiceDataFdInfo* records, int count);
  /* 1 if it was added, else 0. */
  virtual int AddListener(ILabelListener* listener);

  /* At most ten, each once. 1 if it was added, else 0. */
  int AddListener(IEngineListener* listener);
  _eTypeResult SetAudioCallback(ZuvAudioCallback callback, void* user);
  _eTypeResult Synthesize(short* buffer);
  _eTypeResult Synthesize(int* count, const _T_Origin** origin, short* buffer, int size);
  uint32_t GetNumberOfGeneratedPcms();
  void ResetNumberOfGeneratedPcms();

  /* Loads the port-engine voice in `folder` for up to `count` tasks at once; a failure, for memory
   * too, leaves the engine as it was. What a listener throws is thrown on, once the voice is in
   * place. A text that the engine's voice pulls is cut. See zuv/tasks.h. */
  _eTypeResult Initialize(const char* folder, int count);

  /* These start only the front end: from "cfg" and "lng" in a folder, two paths, or records. Each
   * loads on an engine of its own first, and one that fails, for memory too, leaves the engine as
   * it was; kResultBusy, with nothing changed, while a task speaks on the engine or from a label
   * listener of an analysis. A text that the engine's voice pulls goes on, and what the voice has
   * not analysed of it yet reads the new properties. */
  _eTypeResult Initialize(const char* folder);
  _eTypeResult Initialize(const char* cfg, const char* lng);
  _eTypeResult InitializeFrontEnd(const _VoiceDataFdInfo* records, int count);

  _eTypeResult CheckVoice(_eTypeTTSMode mode, const char* language, const char* country,
                          const char* voice, unsigned speaker, const char* root);
  _eTypeResult Set_Language(_eTypeLanguage language, int unused, int alsoUnused);
  _eTypeResult LoadProperty(const char** out, const char* key, const char* root,
                            const char* language, const char* country, const char* voice,
                            unsigned speaker);
  _eTypeResult LoadProperty_1(const char** out, const char* key, const char* folder,
                              const char* file);
  _eTypeResult SetProperty(const char* key, const char* value);
  const char* GetInventoryVersion();
  const char* GetLanguage();
  const char* GetCountry();

  char* SentenceBreak(const char* text);
  char* Tokenize(const char* text);
  char* Normalize(const char* text);
  char* Normalieze_NE(const char* text);
  char* PoSTag(const char* text);
  char* PhraseBreak(const char* text);
  char* G2P(const char* text);
  char* G2P_NN(const char* text);
  char* G2P_Auto_NN(const char* text);
  _eTypeResult XML(const char* text);
  _eTypeResult LoadPartialBinary(int count, const char* const* paths);
  _eTypeResult LoadPartialBinaryWithFD(int count, const void* records);
  _eTypeResult LoadPartialBinaryWithManifest(const char* path);

  int SetWaveHeader(void* header, int bytes);
  _eTypeResult SaveWave(const char* path, const short* pcm, int bytes);
  void SaveWave_Header(FILE* stream, int bytes);
  int SaveWave_Pcm(FILE* stream, const short* pcm, int count);

  /* For the library's own use. */
  zuv::EngineState& state() { return *state_; }
  /* Exchanges the whole of what each engine holds with `other`, for a voice loaded on an engine of
   * its own, which then gives back what stays with each. */
  void ExchangeStates(IEngine& other) noexcept;

 private:
  zuv::EngineState* state_;
};

#endif

#endif
