// A host's two ways of getting the audio of a text from the global engine, and its descriptors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zuv/engine.h"

namespace zuv::test {

struct Speech {
  _eTypeResult result = kResultOk;
  std::vector<int16_t> samples;
  std::vector<_eTypeResult> ends;    // the codes for ends of sentences and of the text
  std::vector<std::string> origins;  // the pieces of the text that audio came from, each once
};

// Calls ENGINE_Stop as soon as it has `stopAfter` samples.
Speech SpeakByCallback(const std::string& text, size_t stopAfter = SIZE_MAX);
Speech SpeakByPulling(const std::string& text, int bufferSamples = 80);

// A record of the whole file, newly opened.
_VoiceDataFdInfo OpenRecord(_eTypeVoiceFile kind, const std::string& path);

// A string from an analysis call, which it releases.
std::string Take(const char* text);

}  // namespace zuv::test
