/*
 * Builds a small unit voice database with a neural model stream inside, and a port that speaks it
 * as XML sentences into a sink of samples and events.
 */
#include "port/neural/neural_port.h"

#include "port/database/tiny_unit_voice.h"
#include "zuv/port.h"

namespace zuv::test {

voicekit::nn::NeuralVoice EvenVoiceOfTwo() {
  // The vocoder gets two speakers as well, so that its speaker index can be heard apart from the
  // model's.
  auto voice = voicekit::nn::SeededVoice({.speakers = 2, .emotions = 2}, {.speakers = 2});
  voicekit::nn::SetEvenDurations(voice, 10);
  return voice;
}

Bytes NeuralDatabase(const std::string& name, const Bytes& modelStream) {
  voicekit::UnitVoice voice = TinyUnitVoice(1, name);
  voice.files["attributes"] = "neural true";
  if (!modelStream.empty()) voice.files["sonacle"] = AsText(modelStream);
  return voicekit::WriteKvx(voice);
}

NeuralPort::NeuralPort(const char* voiceName)
    : handle(openTtSPort(kPortAudioCustom, nullptr, kNeuralRate, 0)) {
  portSetCustomAudioPlugin(handle, nullptr, &host);
  portSetParameter(handle, "Voice-Name", voiceName);
}

NeuralPort::~NeuralPort() { closePort(handle); }

std::vector<int16_t> NeuralPort::Say(const std::string& attributes, const std::string& content) {
  const std::string xml = "<speak><s " + attributes + ">" + content + "</s></speak>";
  portSendXml(handle, xml.c_str(), 0);
  // Takes the samples out, so that the next sentence starts with an empty list. The events stay
  // and add up over sentences.
  return std::exchange(sink.samples, {});
}

}  // namespace zuv::test
