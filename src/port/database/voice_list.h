// The voices that are installed, and the databases of those in use: the state of the service that a
// host starts and ends, and whose files the engine's voices share with it. Safe to use from any
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/database/diphone_db.h"

namespace zuv::port {

// The service's one lock. Calls that change the service as a whole hold it for all they do, and
// pass it to the changes below, so that no other call sees half of them. It is the innermost lock:
// whoever holds it calls nothing outside the port engine.
class ServiceLock {
 public:
  ServiceLock();
  ServiceLock(const ServiceLock&) = delete;
  ServiceLock& operator=(const ServiceLock&) = delete;

 private:
  std::lock_guard<std::mutex> held_;
};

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

// The .kvx files in `folder` whose names end with the voice's own, and the voice that `modelFiles`
// (which may be null) selects. A voice that comes by descriptor is found alone.
std::vector<voice_info> FindVoices(const std::string& folder, _TypeModelFiles* modelFiles);
// The first of `voices` whose name is `name`, ignoring ASCII case; null if there is none.
const voice_info* FindVoice(const std::vector<voice_info>& voices, std::string_view name);

// Makes FindVoices(folder, modelFiles) the installed voices.
void initializeDBServices(const ServiceLock&, const std::string& folder,
                          _TypeModelFiles* modelFiles);

// Never null. The library keeps this list until the voices are next listed.
VoiceInfos InstalledVoices();

// The name of the language's n-th installed voice, n being the number in `variant`. Numbers
// outside the list give its first or its last voice.
std::optional<std::string> VoiceOfLanguage(std::string_view language, std::string_view variant);

// A database lives until its last holder has let go of it.
using DiphoneDBPtr = std::shared_ptr<IDiphoneDB>;

// A file that is open already is shared, whoever holds it: the host and the engine each hold
// what they asked for, and nothing that only the other asked for.

// The host's voice of that name, or one that this opens for the host. Null if there is none or it
// is damaged; throws a std::string if it has another version. For the host's ports.
DiphoneDBPtr LoadDiphoneDB(const VoiceRequest& request);
// The same, for loadVoice.
DiphoneDBPtr HoldHostVoice(const ServiceLock&, const VoiceRequest& request);
// The same for the engine, which holds what this returns as long as it needs it.
DiphoneDBPtr OpenEngineVoice(const ServiceLock&, const VoiceRequest& request);

// What the host holds.
DiphoneDBPtr FindDiphoneDB(std::string_view name);
DiphoneDBPtr FindDiphoneDB(uint32_t id);

// The host lets go of what it holds. False if it holds nothing of that name.
bool unloadDiphoneDB(const ServiceLock&, std::string_view name);
void unloadAllDiphoneDB(const ServiceLock&);

}  // namespace zuv::port
