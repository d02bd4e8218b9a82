#include "port/core/configuration.h"

#include <utility>

#include "port/database/root_path.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/lifetime.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

constexpr char kConfigFile[] = "MarevoltaTtS.cfg";
constexpr char kSystemConfigFolder[] = "/etc/marvtts/";
constexpr char kSystemRoot[] = "/usr/share/MarevoltaTtS/";

// The first line of this length ends a port's configuration.
constexpr size_t kLineLimit = 2048;

// The first key found in a line holds, so "wavs" comes before "wav".
constexpr std::pair<std::string_view, PortAudioType> kAudioKeys[] = {
    {"audio=sapi5", kPortAudioSapi5}, {"audio=wavs", kPortAudioWavs},
    {"audio=wav", kPortAudioWav},     {"audio=raw", kPortAudioRaw},
    {"audio=mp3", kPortAudioMp3},     {"audio=custom", kPortAudioCustom},
    {"audio=ogg", kPortAudioOgg},     {"audio=null", kPortAudioNull}};

// The last place where a port parameter is looked for. It stays empty: see LoadConfigFile.
ZUV_OUTLIVES_ENGINES const NameMap<std::string> globalconfigs;

// "filename=(...)" and "bitrate=" may stand there too, but no destination has a use for them.
void ReadKeys(std::string_view line, PortSettings& settings) {
  for (const auto& [key, type] : kAudioKeys) {
    if (!Contains(line, key)) continue;
    settings.audioType = type;
    break;
  }
  constexpr std::string_view kRateKey = "samplerate=";
  if (const size_t at = line.find(kRateKey); at != std::string_view::npos) {
    settings.sampleRate = LeadingInt(line.substr(at + kRateKey.size())).value;
  }
}

}  // namespace

// A configuration file, once found, is not read: no <rootpath> or <parameter> in it takes effect,
// and the global parameters stay empty. Only where there is none at all may the system's root
// stand in for a library that has no data beside it.
void LoadConfigFile(const std::string& folder) {
  for (const std::string& path :
       {folder + kConfigFile, kSystemConfigFolder + std::string(kConfigFile)}) {
    if (IsFile(path)) return;
  }
  if (!PathExists(folder + "data") && IsFolder(kSystemRoot)) SetRootPath(kSystemRoot, false);
}

const NameMap<std::string>& GlobalParameters() { return globalconfigs; }

PortSettings ReadPortSettings(const std::string& config, const TModules& registry) {
  const std::string text = IsFile(config) ? ReadTextFile(config).value_or(config) : config;
  PortSettings settings;
  for (const std::string_view rawLine : Split(text, '\n')) {
    if (rawLine.size() >= kLineLimit) break;
    const std::string line = ReplaceAll(rawLine, "\r", "");
    if (const IModule* module = registry.getModule(line)) {
      settings.modules.push_back(module);
    } else if (line == "All") {
      const ModuleChain all = registry.allModules();
      settings.modules.insert(settings.modules.end(), all.begin(), all.end());
    } else {
      ReadKeys(line, settings);
    }
  }
  return settings;
}

}  // namespace zuv::port
