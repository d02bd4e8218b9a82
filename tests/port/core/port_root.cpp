#include "port/core/port_root.h"

#include "port/database/tiny_unit_voice.h"
#include "zuv/port.h"

namespace zuv::test {

PortRoot::PortRoot() { setRootPath(root.path().c_str(), false); }

PortRoot::~PortRoot() { terminateService(); }

std::string PortRoot::Add(const std::string& file, const std::string& name,
                          const std::string& attributes) const {
  voicekit::UnitVoice voice = TinyUnitVoice(2, name);
  voice.gender = port::kvx::kFemaleVoice;
  voice.files["attributes"] = attributes;
  const std::string path = root.write(file, voicekit::WriteKvx(voice));
  terminateService();
  initialize(nullptr, nullptr);
  return path;
}

AudioSink SpeakInside(const std::string& opening, const char* voiceName) {
  AudioSink sink;
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", voiceName);
  const std::string xml = "<speak><" + opening + "><phoneme alias='m|a|s'/></" +
                          opening.substr(0, opening.find(' ')) + "></speak>";
  portSendXml(port, xml.c_str(), 0);
  closePort(port);
  return sink;
}

}  // namespace zuv::test
