#include "port/database/voice_list.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "port/database/kvx_format.h"
#include "port/database/language_table.h"
#include "port/database/root_path.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/lifetime.h"
#include "voice/model_files.h"

namespace zuv::port {
namespace {

constexpr std::string_view kExtension = ".kvx";

struct Registry {
  std::mutex lock;
  VoiceInfos voice_infos = std::make_shared<std::vector<voice_info>>();
  std::map<std::string, DiphoneDBPtr, std::less<>> voices;
};

ZUV_OUTLIVES_ENGINES Registry gRegistry;

const char* GenderOf(const TBinVoiceHeader& header) {
  if (header.phonesFlags & kvx::kMaleVoice) return "Male";
  return header.phonesFlags & kvx::kFemaleVoice ? "Female" : "";
}

std::optional<voice_info> ReadVoiceInfo(const std::optional<VoiceFile>& file) {
  uint8_t bytes[sizeof(TBinVoiceHeader)];
  if (!file || !file->Read(0, bytes)) return std::nullopt;
  const TBinVoiceHeader header = *ReadVoiceHeader(bytes);
  return voice_info{.id = header.voiceId(),
                    .name = std::string(header.voiceName()),
                    .language = header.language,
                    .languageName = languageIDToString(header.language).value_or("").data(),
                    .gender = GenderOf(header),
                    .sampleRate = header.sampleRate};
}

std::vector<voice_info> ListVoices(const std::string& folder) {
  std::vector<voice_info> found;
  for (const std::string& file : ListFolder(folder)) {
    if (!file.ends_with(kExtension)) continue;
    const auto info = ReadVoiceInfo(VoiceFile::Open(folder + file));
    const std::string stem = AsciiLower(file.substr(0, file.size() - kExtension.size()));
    if (info && !info->name.empty() && stem.ends_with(AsciiLower(info->name))) {
      found.push_back(*info);
    }
  }
  return found;
}

std::optional<VoiceFile> SelectedDatabase(_TypeModelFiles& files) {
  return files.byDescriptors() ? files.record(kVoiceFileDatabase).Peek()
                               : VoiceFile::Open(files.path(kVoiceFileDatabase));
}

// The file that voice selection found need not be named after the voice.
VoiceRequest WithSelectedFile(VoiceRequest request) {
  if (request.modelFiles && IsFile(request.modelFiles->path(kVoiceFileDatabase))) {
    request.name = request.modelFiles->path(kVoiceFileDatabase);
  }
  return request;
}

}  // namespace

void initializeDBServices(_TypeModelFiles* modelFiles) {
  auto found = std::make_shared<std::vector<voice_info>>();
  if (!modelFiles || !modelFiles->byDescriptors()) {
    *found = ListVoices(VoiceFolder(modelFiles && modelFiles->rootIsVoiceFolder));
  }
  const auto selected = modelFiles ? ReadVoiceInfo(SelectedDatabase(*modelFiles)) : std::nullopt;
  if (selected && std::ranges::count(*found, selected->name, &voice_info::name) == 0) {
    found->push_back(*selected);
  }
  const std::lock_guard lock(gRegistry.lock);
  gRegistry.voice_infos = std::move(found);
}

VoiceInfos InstalledVoices() {
  const std::lock_guard lock(gRegistry.lock);
  return gRegistry.voice_infos;
}

std::optional<std::string> VoiceOfLanguage(std::string_view language, std::string_view variant) {
  const uint8_t id = languageIDFromString(language);
  const VoiceInfos voices = InstalledVoices();
  std::optional<std::string> taken;
  int ordinal = IntegerValue(variant);
  for (const voice_info& voice : *voices) {
    if (voice.language != id) continue;
    taken = voice.name;
    if (ordinal <= 1) break;
    --ordinal;
  }
  return taken;
}

DiphoneDBPtr LoadDiphoneDB(const VoiceRequest& request) {
  const std::string& name = request.name;
  if (name.empty()) return nullptr;
  // Held while the file loads, so that two ports that ask at once get one database.
  const std::lock_guard lock(gRegistry.lock);
  if (const auto open = gRegistry.voices.find(name); open != gRegistry.voices.end()) {
    return open->second;
  }
  DiphoneDBPtr database = OpenDiphoneDB(WithSelectedFile(request));
  if (database) gRegistry.voices.emplace(name, database);
  return database;
}

DiphoneDBPtr FindDiphoneDB(std::string_view name) {
  const std::lock_guard lock(gRegistry.lock);
  const auto open = gRegistry.voices.find(name);
  return open == gRegistry.voices.end() ? nullptr : open->second;
}

DiphoneDBPtr FindDiphoneDB(uint32_t id) {
  const std::lock_guard lock(gRegistry.lock);
  for (const auto& [name, database] : gRegistry.voices) {
    if (database->getId() == id) return database;
  }
  return nullptr;
}

bool unloadDiphoneDB(std::string_view name) {
  const std::lock_guard lock(gRegistry.lock);
  return gRegistry.voices.erase(std::string(name)) > 0;
}

void unloadAllDiphoneDB() {
  const std::lock_guard lock(gRegistry.lock);
  gRegistry.voices.clear();
}

}  // namespace zuv::port
