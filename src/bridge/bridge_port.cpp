#include "bridge/bridge_port.h"

#include "zuv/port.h"

namespace zuv {
namespace {

constexpr int kSentenceSilenceMs = 500;
constexpr int kVoicesOwn = -1;

}  // namespace

std::unique_ptr<BridgePort> BridgePort::Open(const TTSRESOURCE& voice, unsigned sampleRate) {
  std::unique_ptr<BridgePort> opened(new BridgePort(voice, sampleRate));
  return opened->port_ ? std::move(opened) : nullptr;
}

BridgePort::BridgePort(const TTSRESOURCE& voice, unsigned sampleRate)
    : voice_(voice),
      sampleRate_(sampleRate ? sampleRate : kPortsOwnRate),
      port_(openTtSPort(kPortAudioCustom, nullptr, sampleRate, 0)) {
  const PortAudioPlugin plugin{WriteData, WriteEvent, CanWrite};
  portSetCustomAudioPlugin(port_, &plugin, this);
}

BridgePort::~BridgePort() { closePort(port_); }

void BridgePort::BeginRequest(const SpeechSettings& settings, SpeechSink& sink) {
  settings_ = settings;
  portReset(port_);
  portSetParameter(port_, "Voice-Name", voice_.databaseName.c_str());
  portSetEncoding(port_, "UTF-8");
  SetNumber("end_silence", kSentenceSilenceMs);
  SetNumber("pitch", settings.pitch);
  SetNumber("rate", settings.rate);
  if (voice_.exclude) Speak(*voice_.exclude, {}, sink);
}

void BridgePort::BeginLastSentence() {
  if (settings_.endingSilenceMs) SetNumber("end_silence", *settings_.endingSilenceMs);
}

bool BridgePort::Speak(const std::string& xml, const SpeakingStyle& style, SpeechSink& sink) {
  if (voice_.speaker) SetStyle(style);
  sink_ = &sink;
  const bool sent = portSendXml(port_, xml.c_str(), xml.size()) == 0;
  sink_ = nullptr;
  return sent && portGetAudioDuration(port_) >= 0;
}

void BridgePort::SetNumber(const char* name, int value) {
  portSetParameter(port_, name, std::to_string(value).c_str());
}

// Set on the port and not on the voice, which other requests may be using at this moment.
void BridgePort::SetStyle(const SpeakingStyle& style) {
  const std::optional<int> speaker = style.speaker ? style.speaker : settings_.speaker;
  const std::optional<int> vocoder = speaker ? voice_.GetVocoderIndex(*speaker) : std::nullopt;
  portSetIntParameter(port_, ZUV_PORT_SPEAKER_INDEX, speaker.value_or(kVoicesOwn));
  portSetIntParameter(port_, ZUV_PORT_VOCODER_SPEAKER_INDEX, vocoder.value_or(kVoicesOwn));
  portSetIntParameter(port_, ZUV_PORT_EMOTION_INDEX, style.emotion.value_or(kVoicesOwn));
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
