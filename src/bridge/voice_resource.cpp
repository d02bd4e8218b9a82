#include "bridge/voice_resource.h"

#include "port/database/root_path.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/files.h"

namespace zuv {
namespace {

std::optional<int> NumberOf(const CProperty& properties, std::string_view key) {
  return properties.GetProperty(key) ? std::optional(properties.GetProperty_int(key))
                                     : std::nullopt;
}

TTSRESOURCE Describe(CConfig& config, const CProperty& properties) {
  TTSRESOURCE voice;
  voice.language = properties.text("_language");
  voice.country = properties.text("_country");
  voice.variant = properties.text("_variant");
  voice.databaseName = properties.text("_DB_name");
  if (const char* exclude = properties.GetProperty("_DB_exclude")) voice.exclude = exclude;
  voice.speaker = NumberOf(properties, config.GetModelFiles().voiceName);
  if (!voice.speaker) voice.speaker = NumberOf(properties, "target_speaker_index");
  voice.properties = properties;

  const _TypeCtrlParam& control = config.GetCtrlParam();
  voice.gain = control.gain;
  voice.leadingSilenceMs = port::TruncateToInt(control.leadingPause);
  voice.silenceThreshold = port::TruncateToInt(control.threshold);
  return voice;
}

// The root that the port engine would be given for the voice's folder.
std::string PortRootOf(const _TypeModelFiles& files) {
  const std::string& folder = files.portRoot;
  return port::RootOf(folder + "/", !folder.starts_with('/')).value_or(port::RootPath());
}

}  // namespace

std::optional<int> TTSRESOURCE::GetVocoderIndex(int speakerIndex) const {
  const auto fallback = NumberOf(properties, "multispeaker_vocoder_default");
  if (!fallback || databaseName != "multi" || variant != "r00") return std::nullopt;
  const std::string key = "multispeaker_" + std::to_string(speakerIndex) + "_vocoder";
  return NumberOf(properties, key).value_or(*fallback);
}

std::optional<std::string_view> FolderAboveLibrary(std::string_view folder) {
  folder = TrimRight(folder, "/\\");
  const size_t slash = folder.find_last_of("/\\");
  if (slash == std::string_view::npos || folder.substr(slash + 1) != "belib") return std::nullopt;
  return folder.substr(0, slash);
}

void UseVoiceFolder(_TypeModelFiles& files, std::string_view folder) {
  if (files.byDescriptors()) return;
  const std::string root(TrimRight(folder, "/\\"));
  std::string config = root + "/cfg";
  if (const auto above = FolderAboveLibrary(root); above && !IsFile(config)) {
    config = std::string(*above) + "/cfg";
  }
  files.portRoot = root;
  files.setPath(kVoiceFileConfig, config);
  files.setPath(kVoiceFileLanguageData, root + "/lng");
  files.setPath(kVoiceFileDatabase, "");
}

_eTypeResult LoadInventory(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                           TTSRESOURCE& voice) {
  _TypeModelFiles& files = config.GetModelFiles();
  if (const auto result = config.LoadUnchecked(files.Open(kVoiceFileConfig))) return result;
  config.synthesisType = SynthesisTypeOf(properties);
  voice = Describe(config, properties);
  // By this path the database is found wherever the cfg was, even below a relative folder.
  if (!files.byDescriptors() && files.path(kVoiceFileDatabase).empty()) {
    const char* const below = files.rootIsVoiceFolder ? "/" : "/data/voices/";
    files.setPath(kVoiceFileDatabase, files.portRoot + below + voice.databaseName + ".kvx");
  }
  return frontEnd.Initialize(config.language, files, &properties);
}

std::shared_ptr<const port::EngineVoice> LoadPortVoice(_TypeModelFiles& files,
                                                       const TTSRESOURCE& voice) {
  return port::EngineVoice::Load(PortRootOf(files), files, voice.databaseName,
                                 voice.speaker.has_value());
}

}  // namespace zuv
