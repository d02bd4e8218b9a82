#include "bridge/bridge_port.h"

#include "port/core/report.h"
#include "zuv/port.h"

namespace zuv {
namespace {

constexpr int kSentenceSilenceMs = 500;
constexpr int kVoicesOwn = -1;

}  // namespace

// A port whose audio would not reach the sink is no port.
std::unique_ptr<BridgePort> BridgePort::Open(const TTSRESOURCE& voice,
                                             const port::EngineVoice& portVoice,
                                             unsigned sampleRate) {
  std::unique_ptr<BridgePort> opened(new BridgePort(voice, sampleRate));
  const PortAudioPlugin plugin{WriteData, WriteEvent, CanWrite};
  const bool ready = opened->port_ && portVoice.ServeOn(opened->port_) &&
                     portSetCustomAudioPlugin(opened->port_, &plugin, opened.get()) == 0;
  return ready ? std::move(opened) : nullptr;
}

BridgePort::BridgePort(const TTSRESOURCE& voice, unsigned sampleRate)
    : voice_(voice),
      sampleRate_(sampleRate ? sampleRate : kPortsOwnRate),
      port_(openTtSPort(kPortAudioCustom, nullptr, sampleRate, 0)) {}

BridgePort::~BridgePort() { closePort(port_); }

_eTypeResult BridgePort::BeginRequest(const SpeechSettings& settings, SpeechSink& sink) {
  settings_ = settings;
  const bool set = portReset(port_) == 0 &&
                   portSetParameter(port_, "Voice-Name", voice_.databaseName.c_str()) == 0 &&
                   portSetEncoding(port_, "UTF-8") == 0 &&
                   SetNumber("end_silence", kSentenceSilenceMs) &&
                   SetNumber("pitch", settings.pitch) && SetNumber("rate", settings.rate);
  if (!set) return kResultOutOfMemory;
  const _eTypeResult excluded = voice_.exclude ? Speak(*voice_.exclude, {}, sink) : kResultOk;
  return excluded == kResultOutOfMemory ? excluded : kResultOk;
}

_eTypeResult BridgePort::BeginLastSentence() {
  const bool set =
      !settings_.endingSilenceMs || SetNumber("end_silence", *settings_.endingSilenceMs);
  return set ? kResultOk : kResultOutOfMemory;
}

// The port's C calls tell only that a piece failed; the watch tells whether memory was the cause.
_eTypeResult BridgePort::Speak(const std::string& xml, const SpeakingStyle& style,
                               SpeechSink& sink) {
  const port::MemoryWatch watch;
  if (SpeakPiece(xml, style, sink)) return kResultOk;
  return watch.ranOut() ? kResultOutOfMemory : kResultSentenceFailed;
}

bool BridgePort::SpeakPiece(const std::string& xml, const SpeakingStyle& style, SpeechSink& sink) {
  if (voice_.speaker && !SetStyle(style)) return false;
  sink_ = &sink;
  const bool sent = portSendXml(port_, xml.c_str(), xml.size()) == 0;
  sink_ = nullptr;
  return sent && portGetAudioDuration(port_) >= 0;
}

bool BridgePort::SetNumber(const char* name, int value) {
  return portSetParameter(port_, name, std::to_string(value).c_str()) == 0;
}

// Set on the port and not on the voice, which other requests and the host may be using at this
// moment.
bool BridgePort::SetStyle(const SpeakingStyle& style) {
  const std::optional<int> speaker = style.speaker ? style.speaker : settings_.speaker;
  const std::optional<int> vocoder = speaker ? voice_.GetVocoderIndex(*speaker) : std::nullopt;
  const auto set = [this](const char* name, std::optional<int> index) {
    return portSetIntParameter(port_, name, index.value_or(kVoicesOwn)) == 0;
  };
  return set(ZUV_PORT_SPEAKER_INDEX, speaker) && set(ZUV_PORT_VOCODER_SPEAKER_INDEX, vocoder) &&
         set(ZUV_PORT_EMOTION_INDEX, style.emotion ? style.emotion : settings_.emotion);
}

unsigned BridgePort::WriteData(void* self, void* data, unsigned bytes, void*) {
  if (SpeechSink* const sink = static_cast<BridgePort*>(self)->sink_) {
    sink->OnAudio({static_cast<const int16_t*>(data), bytes / sizeof(int16_t)});
  }
  return bytes;
}

unsigned BridgePort::WriteEvent(void* self, unsigned type, void* data, long) {
  if (SpeechSink* const sink = static_cast<BridgePort*>(self)->sink_) {
    sink->OnEvent(static_cast<PortEventType>(type), data);
  }
  return 0;
}

// This is how a stop reaches the port. Unlike portStop, it cannot be undone by the next job, and
// the thread that stops never touches a port that is about to close.
int BridgePort::CanWrite(void* self) {
  const SpeechSink* const sink = static_cast<BridgePort*>(self)->sink_;
  return sink && !sink->stopped();
}

}  // namespace zuv
