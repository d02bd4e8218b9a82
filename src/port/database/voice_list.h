// The voices that are installed, and the databases of those in use. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/database/diphone_db.h"

namespace zuv::port {

// What the header of a voice database tells.
struct voice_info {
  uint32_t id;
  std::string name;
  uint32_t language;
  const char* languageName;  // static, as is the next; empty if unknown
  const char* gender;
  uint32_t sampleRate;
};

using VoiceInfos = std::shared_ptr<const std::vector<voice_info>>;

// Lists the .kvx files in the voice folder whose names end with the voice's own, and the voice
// that `modelFiles` (which may be null) selects. A voice that comes by descriptor is listed alone.
void initializeDBServices(_TypeModelFiles* modelFiles);

// Never null. The library keeps this list until the voices are next listed.
VoiceInfos InstalledVoices();

// The name of the language's n-th installed voice, n being the number in `variant`. Numbers
// outside the list give its first or its last voice.
std::optional<std::string> VoiceOfLanguage(std::string_view language, std::string_view variant);

// A database lives until it has been unloaded and its last user has let go of it.
using DiphoneDBPtr = std::shared_ptr<IDiphoneDB>;

// Finds the open database of that name or opens it. Null if there is none or it is damaged; throws
// a std::string if it has another version.
DiphoneDBPtr LoadDiphoneDB(const VoiceRequest& request);

// These find only what is open.
DiphoneDBPtr FindDiphoneDB(std::string_view name);
DiphoneDBPtr FindDiphoneDB(uint32_t id);

// False if it was not open.
bool unloadDiphoneDB(std::string_view name);
void unloadAllDiphoneDB();

}  // namespace zuv::port
