// The two configurations: the installation's XML file, and the text that describes one port.
#pragma once

#include <string>
#include <string_view>

#include "port/core/module_registry.h"
#include "port/xml/name_map.h"
#include "zuv/port.h"

namespace zuv::port {

// Looks for MarevoltaTtS.cfg in `folder`, or else for the system's, and reads nothing from it;
// without either, the system's data folder may become the root. No port may be at work.
void LoadConfigFile(const std::string& folder);

const NameMap<std::string>& GlobalParameters();

struct PortSettings {
  unsigned audioType = kPortAudioDefault;
  unsigned sampleRate = 0;   // 0: the engine's own
  ModuleChain modules = {};  // empty: all
};

// `config` is the name of a file of lines, or the lines themselves. A line names a module, says
// "All", or holds keys such as "audio=custom samplerate=16000".
PortSettings ReadPortSettings(const std::string& config, const TModules& registry);

}  // namespace zuv::port
