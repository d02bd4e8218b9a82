// A host that starts the port engine itself and speaks through a port of its own, beside the
// engine, which loads the same demo voice from a folder of its own.
#pragma once

#include <string>

#include "bridge/port_voice.h"
#include "support/folders.h"

namespace zuv::test {

struct HostService {
  // Lays out the host's root, with two copies of the voice in its "data/voices/", and the engine's
  // folder.
  HostService();
  ~HostService();

  // setRootPath, initialize and loadVoice, as the docs ask of a host; whether the voice loaded.
  bool Start() const;
  // What a new port of the host makes of a few words.
  Pcm Speak() const;
  // Of the engine's voice, for CreateEngine.
  std::string engineFolder() const { return engineVoice.path() + "/"; }

  // The two ways in which the engine loads the voice. Each starts it, speaks a few words and ends
  // it, and returns the number of samples heard.
  size_t SpeakThroughTasks() const;
  static size_t SpeakThroughEngineCalls();

  const PortVoice voice;
  const TempFolder root;
  const TempFolder engineVoice;
};

}  // namespace zuv::test
