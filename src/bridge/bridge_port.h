// The bridge's port: it speaks one voice, and its audio goes to the sink of the request at hand.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bridge/speech_sink.h"
#include "bridge/voice_resource.h"
#include "frontend/utterance/label_queue.h"
#include "zuv/result.h"

namespace zuv {

// What one request asks of the port.
struct SpeechSettings {
  int pitch = 0;                            // percent above the voice's own
  int rate = 100;                           // percent of the voice's own
  std::optional<int> endingSilenceMs = {};  // of a neural voice, after the last sentence
  std::optional<int> speaker = {};          // absent: the one that the voice was loaded with
  std::optional<int> emotion = {};          // likewise
};

class BridgePort {
 public:
  // That of a port that is opened at rate 0.
  static constexpr unsigned kPortsOwnRate = 44100;

  // Null if no port opens at that rate. `voice` must outlive the port.
  static std::unique_ptr<BridgePort> Open(const TTSRESOURCE& voice,
                                          const port::EngineVoice& portVoice, unsigned sampleRate);
  BridgePort(const BridgePort&) = delete;
  BridgePort& operator=(const BridgePort&) = delete;
  ~BridgePort();

  // The port refuses settings only for want of memory: each is kResultOk or kResultOutOfMemory.
  // The voice's own XML, which goes before each request, may fail for another reason unheeded.
  _eTypeResult BeginRequest(const SpeechSettings& settings, SpeechSink& sink);
  _eTypeResult BeginLastSentence();
  // Of the samples that the port gives.
  unsigned sampleRate() const { return sampleRate_; }
  // Speaks one piece of the front end's XML before it returns. kResultSentenceFailed if the port
  // failed on it, kResultOutOfMemory if it failed because memory ran out.
  _eTypeResult Speak(const std::string& xml, const SpeakingStyle& style, SpeechSink& sink);

 private:
  BridgePort(const TTSRESOURCE& voice, unsigned sampleRate);
  bool SpeakPiece(const std::string& xml, const SpeakingStyle& style, SpeechSink& sink);
  bool SetNumber(const char* name, int value);
  bool SetStyle(const SpeakingStyle& style);

  static unsigned WriteData(void* self, void* data, unsigned bytes, void* format);
  static unsigned WriteEvent(void* self, unsigned type, void* data, long time);
  static int CanWrite(void* self);

  const TTSRESOURCE& voice_;
  const unsigned sampleRate_;
  void* const port_;
  SpeechSettings settings_;
  SpeechSink* sink_ = nullptr;  // while a piece is spoken
};

}  // namespace zuv
