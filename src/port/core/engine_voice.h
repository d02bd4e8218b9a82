// A voice that the engine loads into the port engine's service from a folder of its own. A host may
// use the service beside the engine: the host's root, its list of voices, the voices it loaded and
// what it sets on them stay as the host set them, and the engine's voice stays loaded, whatever the
// host unloads or ends, until the engine lets go of it. Only the same file is shared.
#pragma once

#include <memory>
#include <string>

#include "port/database/voice_list.h"
#include "voice/model_files.h"

namespace zuv::port {

class EngineVoice {
 public:
  // Reads the modules that `root` names, and loads the voice `name` if it is listed among the
  // voices of `root` or selected by `files`, as setRootPath, initialize and loadVoice would for a
  // host. Null if it is not listed or does not load, reported as loadVoice reports it.
  static std::unique_ptr<EngineVoice> Load(const std::string& root, _TypeModelFiles& files,
                                           const std::string& name, bool decoderEmbedding);
  EngineVoice(const EngineVoice&) = delete;
  EngineVoice& operator=(const EngineVoice&) = delete;

  // Makes `port`, a handle of openTtSPort, speak this voice wherever its name is asked for, with
  // the speaker and emotion that the port's own parameters give, and never those that the host
  // sets on a voice that it shares. False if memory ran out.
  bool ServeOn(void* port) const;

 private:
  EngineVoice(std::string name, DiphoneDBPtr database)
      : name_(std::move(name)), database_(std::move(database)) {}

  const std::string name_;
  const DiphoneDBPtr database_;
};

}  // namespace zuv::port
