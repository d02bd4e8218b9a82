// A voice that the engine loads into the port engine's service from a folder of its own. A host may
// use the service beside the engine: the host's root, its list of voices and the voices it loaded
// stay as the host set them, and the engine's voice stays loaded, whatever the host unloads or
// ends, until the engine lets go of it.
#pragma once

#include <memory>
#include <string>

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
  ~EngineVoice();

 private:
  explicit EngineVoice(std::string name) : name_(std::move(name)) {}

  const std::string name_;
  bool held_ = false;
};

}  // namespace zuv::port
