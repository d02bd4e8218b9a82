// A port root with small synthetic voices in it, served for as long as the object lives.
#pragma once

#include <string>

#include "port/audio/audio_sink.h"
#include "support/folders.h"

namespace zuv::test {

class PortRoot {
 public:
  PortRoot();
  ~PortRoot();

  // Writes a voice below the root and lists the voices anew. `attributes` are pairs of words.
  std::string Add(const std::string& file, const std::string& name,
                  const std::string& attributes = "") const;

  const TempFolder root;
};

// What a new port makes of a short sentence inside the element that `opening` starts.
AudioSink SpeakInside(const std::string& opening, const char* voiceName = nullptr);

}  // namespace zuv::test
