#include "port/core/configuration.h"

#include <utility>

#include "port/database/root_path.h"
#include "port/xml/xml_text.h"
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

ZUV_OUTLIVES_ENGINES NameMap<std::string> globalconfigs;

void ApplyConfiguration(INode& document) {
  if (const INode* root = FindElement(document, "rootpath")) {
    const std::string_view relative = root->getAttribute("relative").value_or("");
    SetRootPath(root->getValue().value_or(""), relative.starts_with('1') || IsTrue(relative));
  }
  for (const INode* parameter : FindElements(document, {"parameter"})) {
    const std::string_view name = parameter->getAttribute("name").value_or("");
    if (!name.empty()) globalconfigs.set(name, std::string(parameter->getValue().value_or("")));
  }
}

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

void LoadConfigFile(const std::string& folder) {
  for (const std::string& path :
       {folder + kConfigFile, kSystemConfigFolder + std::string(kConfigFile)}) {
    if (!IsFile(path)) continue;
    if (const NodePtr document = loadXML(ReadTextFile(path).value_or(""))) {
      ApplyConfiguration(*document);
    }
    return;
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
