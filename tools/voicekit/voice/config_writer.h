// Writes a voice's cfg data.
#pragma once

#include <map>
#include <string>

#include "utilities/byte_reader.h"
#include "voice/control_parameters.h"
#include "voice/property.h"
#include "zuv/locale.h"

namespace zuv::voicekit {

using Properties = std::map<std::string, std::string>;

struct VoiceConfig {
  _eTypeLanguage language = kLanguageEnUs;
  _TypeCtrlParam control{};
  Properties properties{};
  // control.extraItemCount records of control.extraItemSize bytes
  Bytes extraData{};
};

CProperty MakePropertyStore(const Properties& properties);

// The whole file, with its integrity hash.
Bytes WriteConfig(const VoiceConfig& config);

}  // namespace zuv::voicekit
