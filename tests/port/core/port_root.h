// A port root with small synthetic voices in it, served for as long as the object lives.
#pragma once

#include <functional>
#include <optional>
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

// What loadVoice gives in a child process once `prepare` has run there, or kUnprepared where that
// failed; nothing if the child did not end with a result, or has not within ten seconds, as a load
// that waits on a pipe never would. The child may change what it likes of its process.
inline constexpr int kUnprepared = 1;
std::optional<int> LoadVoiceInAChild(const char* name,
                                     const std::function<bool()>& prepare = nullptr);

}  // namespace zuv::test
