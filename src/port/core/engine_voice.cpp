/*
 * Loads a voice for the engine and hands it to ports. Load() holds one service lock while it reads
 * the modules, looks the name up and opens the database, and ServeOn() then shares that database
 * with a port.
 */
#include "port/core/engine_voice.h"

#include "port/core/module_registry.h"
#include "port/core/port.h"
#include "port/core/report.h"
#include "port/database/root_path.h"

namespace zuv::port {

std::unique_ptr<EngineVoice> EngineVoice::Load(const std::string& root, _TypeModelFiles& files,
                                               const std::string& name, bool decoderEmbedding) {
  DiphoneDBPtr database = Reporting(DiphoneDBPtr(), [&]() -> DiphoneDBPtr {
    const ServiceLock lock;
    TModules::instance().initialize(root + "modules.txt");
    const std::string folder = VoiceFolder(root, files.rootIsVoiceFolder);
    if (!FindVoice(FindVoices(folder, &files), name)) return nullptr;
    return OpenEngineVoice(lock, {name, true, &files, decoderEmbedding, folder});
  });
  if (!database) return nullptr;
  return std::unique_ptr<EngineVoice>(new EngineVoice(name, std::move(database)));
}

bool EngineVoice::ServeOn(void* port) const {
  // The cast is unchecked, so the handle must really point to a TPort.
  return StatusOf(-1, [&] { static_cast<TPort*>(port)->keepVoice(name_, database_); }) == 0;
}

}  // namespace zuv::port
