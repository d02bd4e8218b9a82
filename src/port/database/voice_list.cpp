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

// An open database and who holds it. Nobody holds one that has just been opened; otherwise a
// database that nobody holds is closed.
struct OpenVoice {
  bool held() const { return heldByHost || engineHolds > 0; }

  DiphoneDBPtr database;
  bool heldByHost = false;  // until the host unloads it
  unsigned engineHolds = 0;
};

using OpenVoices = std::map<std::string, OpenVoice, std::less<>>;

struct Registry {
  std::mutex lock;
  VoiceInfos voice_infos = std::make_shared<std::vector<voice_info>>();
  OpenVoices voices;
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

// Null if it is neither open nor opens. The lock is held while the file loads, so that two ports
// that ask at once get one database.
OpenVoice* FindOrOpen(const ServiceLock&, const VoiceRequest& request) {
  if (request.name.empty()) return nullptr;
  auto open = gRegistry.voices.find(request.name);
  if (open == gRegistry.voices.end()) {
    DiphoneDBPtr database = OpenDiphoneDB(WithSelectedFile(request));
    if (!database) return nullptr;
    open = gRegistry.voices.emplace(request.name, OpenVoice{.database = std::move(database)}).first;
  }
  return &open->second;
}

void CloseIfUnheld(OpenVoices::iterator open) {
  if (!open->second.held()) gRegistry.voices.erase(open);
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
  OpenVoice* const voice = FindOrOpen(lock, request);
  if (!voice) return nullptr;
  if (!voice->held()) voice->heldByHost = true;
  return voice->database;
}

DiphoneDBPtr HoldHostVoice(const ServiceLock& lock, const VoiceRequest& request) {
  OpenVoice* const voice = FindOrOpen(lock, request);
  if (!voice) return nullptr;
  voice->heldByHost = true;
  return voice->database;
}

DiphoneDBPtr HoldEngineVoice(const ServiceLock& lock, const VoiceRequest& request) {
  OpenVoice* const voice = FindOrOpen(lock, request);
  if (!voice) return nullptr;
  ++voice->engineHolds;
  return voice->database;
}

void LetGoOfEngineVoice(std::string_view name) {
  const ServiceLock lock;
  const auto open = gRegistry.voices.find(name);
  if (open == gRegistry.voices.end() || open->second.engineHolds == 0) return;
  --open->second.engineHolds;
  CloseIfUnheld(open);
}

DiphoneDBPtr FindDiphoneDB(std::string_view name) {
  const ServiceLock lock;
  const auto open = gRegistry.voices.find(name);
  return open == gRegistry.voices.end() ? nullptr : open->second.database;
}

DiphoneDBPtr FindDiphoneDB(uint32_t id) {
  const ServiceLock lock;
  for (const auto& [name, voice] : gRegistry.voices) {
    if (voice.database->getId() == id) return voice.database;
  }
  return nullptr;
}

bool unloadDiphoneDB(const ServiceLock&, std::string_view name) {
  const auto open = gRegistry.voices.find(name);
  if (open == gRegistry.voices.end() || !open->second.heldByHost) return false;
  open->second.heldByHost = false;
  CloseIfUnheld(open);
  return true;
}

void unloadAllDiphoneDB(const ServiceLock&) {
  for (auto& open : gRegistry.voices) open.second.heldByHost = false;
  std::erase_if(gRegistry.voices, [](const auto& open) { return !open.second.held(); });
}

}  // namespace zuv::port
