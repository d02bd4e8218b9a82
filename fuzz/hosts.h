// What a host does with the library once an input is loaded. Speech is cut off after a while:
// markup may well ask for hours of it.
#pragma once

#include <string>

#include "zuv/engine_interface.h"

namespace zuv::fuzz {

inline constexpr size_t kMostSamples = 24000;

// These three are true if there was audio.
bool SpeakByCallback(IEngine& engine, const std::string& text);
bool SpeakByPulling(IEngine& engine, const std::string& text);
// On a new port, with the voice of that name below the port root.
bool SpeakXml(const std::string& xml, const char* voice, unsigned sampleRate,
              size_t mostSamples = kMostSamples);

// Reads the answer's headers of a task, in buffers of their promised size.
void ReadAnswerHeaders(void* task);

// Runs the whole front end, and the analysis call that `choice` picks.
void Analyse(IEngine& engine, const std::string& text, unsigned choice);

// Selects and loads ROOT/zuv_en_US_f00.
bool StartParametricVoice(IEngine& engine, const std::string& root);
// The same for the port-engine voice in `folder`.
bool StartPortVoice(IEngine& engine, const std::string& folder);

}  // namespace zuv::fuzz
