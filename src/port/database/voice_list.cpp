#include "port/database/voice_list.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "port/database/kvx_format.h"
#include "port/database/language_table.h"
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
  // Every database that is open, by its file and the side files beside the path that it was found
  // by, so that a file is read once for all who see the same side files. The keys hold none of
  // their text, and those of databases that are gone are dropped at the next open or unload.
  std::map<std::pair<FileIdentity, SideFilesKey>, std::weak_ptr<IDiphoneDB>> files;
  // What the host holds, by the name that it asked for, until it lets go of it.
  std::map<std::string, DiphoneDBPtr, std::less<>> hostVoices;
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

void DropClosedFiles() {
  std::erase_if(gRegistry.files, [](const auto& open) { return open.second.expired(); });
}

// The database of the file that `request` names, which is read only if it is not open already.
// Null if there is none or it is damaged. The lock is held while the file is read, so that two
// who ask at once get one database.
DiphoneDBPtr OpenShared(const ServiceLock&, const VoiceRequest& request) {
  if (request.name.empty()) return nullptr;
  const VoiceRequest selected = WithSelectedFile(request);
  const auto source = FindVoiceSource(selected);
  if (!source) return nullptr;
  DropClosedFiles();
  const auto key = std::pair(source->identity, source->sideFiles.key());
  if (const auto open = gRegistry.files.find(key); open != gRegistry.files.end()) {
    if (DiphoneDBPtr shared = open->second.lock()) return shared;
  }
  DiphoneDBPtr database = OpenDiphoneDB(*source, selected);
  if (database) gRegistry.files[key] = database;
  return database;
}

}  // namespace

ServiceLock::ServiceLock() : held_(gRegistry.lock) {}

std::vector<voice_info> FindVoices(const std::string& folder, _TypeModelFiles* modelFiles) {
  std::vector<voice_info> found;
  if (!modelFiles || !modelFiles->byDescriptors()) found = ListVoices(folder);
  const auto selected = modelFiles ? ReadVoiceInfo(SelectedDatabase(*modelFiles)) : std::nullopt;
  if (selected && std::ranges::count(found, selected->name, &voice_info::name) == 0) {
    found.push_back(*selected);
  }
  return found;
}

const voice_info* FindVoice(const std::vector<voice_info>& voices, std::string_view name) {
  const auto found = std::ranges::find_if(voices, [name](const voice_info& voice) {
    return EqualsIgnoringAsciiCase(voice.name, name);
  });
  return found == voices.end() ? nullptr : &*found;
}

void initializeDBServices(const ServiceLock&, const std::string& folder,
                          _TypeModelFiles* modelFiles) {
  gRegistry.voice_infos = std::make_shared<std::vector<voice_info>>(FindVoices(folder, modelFiles));
}

VoiceInfos InstalledVoices() {
  const ServiceLock lock;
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
  const ServiceLock lock;
  return HoldHostVoice(lock, request);
}

DiphoneDBPtr HoldHostVoice(const ServiceLock& lock, const VoiceRequest& request) {
  const auto held = gRegistry.hostVoices.find(request.name);
  if (held != gRegistry.hostVoices.end()) return held->second;
  DiphoneDBPtr database = OpenShared(lock, request);
  if (database) gRegistry.hostVoices.emplace(request.name, database);
  return database;
}

DiphoneDBPtr OpenEngineVoice(const ServiceLock& lock, const VoiceRequest& request) {
  return OpenShared(lock, request);
}

DiphoneDBPtr FindDiphoneDB(std::string_view name) {
  const ServiceLock lock;
  const auto held = gRegistry.hostVoices.find(name);
  return held == gRegistry.hostVoices.end() ? nullptr : held->second;
}

DiphoneDBPtr FindDiphoneDB(uint32_t id) {
  const ServiceLock lock;
  for (const auto& [name, database] : gRegistry.hostVoices) {
    if (database->getId() == id) return database;
  }
  return nullptr;
}

bool unloadDiphoneDB(const ServiceLock&, std::string_view name) {
  const auto held = gRegistry.hostVoices.find(name);
  if (held == gRegistry.hostVoices.end()) return false;
  gRegistry.hostVoices.erase(held);
  DropClosedFiles();
  return true;
}

void unloadAllDiphoneDB(const ServiceLock&) {
  gRegistry.hostVoices.clear();
  DropClosedFiles();
}

}  // namespace zuv::port
