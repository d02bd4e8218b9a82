// One unit-selection voice, served by the port engine for as long as the object lives.
#pragma once

#include <string>
#include <vector>

#include "port/core/module_registry.h"
#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"

namespace zuv::test {

class ServedVoice {
 public:
  explicit ServedVoice(ByteSpan file);
  explicit ServedVoice(const voicekit::UnitVoice& voice = TinyUnitVoice(1))
      : ServedVoice(voicekit::WriteKvx(voice)) {}

  // What a new port makes of `content` inside a "speak" element. The plug-in stops taking audio
  // after `kLongestSpeech` samples.
  AudioSink Speak(const std::string& content) const;
  // The sentences of `content`, or their phrases, as `modules` leave them.
  std::vector<port::NodePtr> Rewrite(port::ModuleChain modules, const std::string& content) const;

  static constexpr size_t kLongestSpeech = 120 * kTinyVoiceRate;

 private:
  PortRoot root_;
};

// A "phoneme" element.
std::string Phones(const std::string& alias);

}  // namespace zuv::test
