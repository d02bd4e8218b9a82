// The C calls on the port engine as a whole: its folders, its start and end, and its voices.
#include <fmt/format.h>

#include <ctime>

#include "port/core/configuration.h"
#include "port/core/report.h"
#include "port/database/diphone_db.h"
#include "port/database/root_path.h"
#include "port/database/voice_list.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "voice/model_files.h"
#include "zuv/port.h"

using namespace zuv;
using namespace zuv::port;

bool initialized = false;

namespace {

constexpr int kVoiceLoaded = -1;
constexpr int kFailed = -2;

// What the first installed voice of that name holds in `field`.
template <typename Field>
Field VoiceField(const char* name, Field voice_info::*field) {
  return Reporting(Field{}, [&] {
    const VoiceInfos voices = InstalledVoices();
    const voice_info* const voice = name ? FindVoice(*voices, name) : nullptr;
    return voice ? voice->*field : Field{};
  });
}

int SetOnVoice(const char* name, void (IDiphoneDB::*setter)(int), int index) {
  return StatusOf(kFailed, [&] {
    if (const DiphoneDBPtr voice = FindDiphoneDB(ViewOf(name))) ((*voice).*setter)(index);
  });
}

}  // namespace

char* getBinPath() { return const_cast<char*>(BinPath().c_str()); }

char* getRootPath() { return RootPathBuffer(); }

void setRootPath(const char* path, bool relative) {
  Reporting([&] {
    const ServiceLock lock;
    SetRootPath(ViewOf(path), relative);
  });
}

void loadConfigFile(const char* folder) {
  Reporting([&] { LoadConfigFile(folder ? folder : BinPath()); });
}

void marv_log(int, int code, const char* text) {
  Guard([&] {
    const std::string path = RootPath() + "MarevoltaTtS.4294967295.log";
    if (ViewOf(text) == "closePort") {
      std::remove(path.c_str());
    } else if (const File log = OpenFile(path, "a")) {
      fmt::print(log.get(), "[{:.3f}] {} {}\n", std::clock() * 1e-6, code, ViewOf(text));
    }
  });
}

long get_file_changed_time(const char*) { return -1; }

void ListFilesX(std::string folder, const char* extension, std::vector<std::string>* names) {
  Guard([&] {
    if (!names || !IsFolder(folder)) return;
    if (!extension) names->insert(names->end(), {".", ".."});
    for (const std::string& name : ListFolder(folder)) {
      if (!extension || name.ends_with("." + std::string(extension))) names->push_back(name);
    }
  });
}

// `initialized` is the host's: the engine's voices share the service without starting it.
void initialize(const char*, void* modelFiles) {
  Reporting([&] {
    const ServiceLock lock;
    if (initialized) return;
    auto* const files = static_cast<_TypeModelFiles*>(modelFiles);
    const std::string root = RootPath();
    TModules::instance().initialize(root + "modules.txt");
    initializeDBServices(lock, VoiceFolder(root, files && files->rootIsVoiceFolder), files);
    initialized = true;
  });
}

void terminateService() {
  Reporting([] {
    const ServiceLock lock;
    unloadAllDiphoneDB(lock);
    initialized = false;
  });
}

int loadVoice(const char* name, void* modelFiles, bool decoderEmbedding) {
  if (!name) return 0;
  return Reporting(kFailed, [&] {
    auto* const files = static_cast<_TypeModelFiles*>(modelFiles);
    const ServiceLock lock;
    return HoldHostVoice(lock, {name, true, files, decoderEmbedding}) ? kVoiceLoaded : 0;
  });
}

int unloadVoice(const char* name) {
  return Reporting(kFailed, [&] {
    const ServiceLock lock;
    if (ViewOf(name).empty()) {
      unloadAllDiphoneDB(lock);
      return 0;
    }
    return unloadDiphoneDB(lock, name) ? 0 : -1;
  });
}

void* getDiphoneDB(unsigned id) {
  return Reporting(nullptr, [&] { return FindDiphoneDB(id).get(); });
}

int setSpeakerIndex(const char* voice, int index) {
  return SetOnVoice(voice, &IDiphoneDB::setSpeaker, index);
}

int setVocoderSpeakerIndex(const char* voice, int index) {
  return SetOnVoice(voice, &IDiphoneDB::setVocoderSpeaker, index);
}

int setEmotionIndex(const char* voice, int index) {
  return SetOnVoice(voice, &IDiphoneDB::setEmotion, index);
}

int getNumberOfVoices() {
  return Reporting(0, [] { return static_cast<int>(InstalledVoices()->size()); });
}

const char* getVoiceName(int index) {
  return Reporting(nullptr, [&] {
    const VoiceInfos voices = InstalledVoices();
    return static_cast<size_t>(index) < voices->size() ? (*voices)[index].name.c_str() : nullptr;
  });
}

const char* getVoiceLanguage(const char* name) {
  return VoiceField(name, &voice_info::languageName);
}

const char* getVoiceGender(const char* name) { return VoiceField(name, &voice_info::gender); }
unsigned getVoiceSRate(const char* name) { return VoiceField(name, &voice_info::sampleRate); }

const char* getVoiceNameX(int index) { return getVoiceName(index); }
const char* getVoiceLanguageX(const char* name) { return getVoiceLanguage(name); }
const char* getVoiceGenderX(const char* name) { return getVoiceGender(name); }
unsigned getVoiceSRateX(const char* name) { return getVoiceSRate(name); }
