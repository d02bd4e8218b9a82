// What the bridge knows of a port-engine voice, and the start of that voice's two halves: the front
// end and the port engine.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontend/pipeline/language.h"
#include "port/core/engine_voice.h"
#include "voice/config.h"

namespace zuv {

// Copies of the voice's properties and control parameters, which threads may read side by side.
struct TTSRESOURCE {
  std::string language;
  std::string country;
  std::string variant;
  std::string databaseName;
  std::optional<std::string> exclude;  // XML for the port before each request
  std::optional<int> speaker;          // the default, if the voice has several
  CProperty properties;

  float gain = 1;
  int leadingSilenceMs = 0;
  int silenceThreshold = 0;

  // The vocoder speaker that goes with a speaker; nothing unless the voice has several vocoders.
  std::optional<int> GetVocoderIndex(int speakerIndex) const;
};

// The folder above `folder`, if that is a voice's "belib" folder.
std::optional<std::string_view> FolderAboveLibrary(std::string_view folder);

// Points `files` at the "cfg" and "lng" of a voice folder. A "belib" folder may leave its "cfg" to
// the folder above. A voice that comes by descriptors stays as it is.
void UseVoiceFolder(_TypeModelFiles& files, std::string_view folder);

// Reads the cfg into `config`, `properties` and `voice`, and starts the front end.
_eTypeResult LoadInventory(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                           TTSRESOURCE& voice);

// Loads the voice into the port engine from the folder that `files` name, beside whatever a host
// has loaded. Null if the voice is not there or does not load.
std::shared_ptr<const port::EngineVoice> LoadPortVoice(_TypeModelFiles& files,
                                                       const TTSRESOURCE& voice);

}  // namespace zuv
