#include "port/core/engine_voice.h"

#include "port/core/module_registry.h"
#include "port/core/report.h"
#include "port/database/root_path.h"
#include "port/database/voice_list.h"

namespace zuv::port {

std::unique_ptr<EngineVoice> EngineVoice::Load(const std::string& root, _TypeModelFiles& files,
                                               const std::string& name, bool decoderEmbedding) {
  std::unique_ptr<EngineVoice> voice(new EngineVoice(name));
  voice->held_ = Reporting(false, [&] {
    const ServiceLock lock;
    TModules::instance().initialize(root + "modules.txt");
    const std::string folder = VoiceFolder(root, files.rootIsVoiceFolder);
    if (!FindVoice(FindVoices(folder, &files), name)) return false;
    const VoiceRequest request{name, true, &files, decoderEmbedding, folder};
    return HoldEngineVoice(lock, request) != nullptr;
  });
  return voice->held_ ? std::move(voice) : nullptr;
}

EngineVoice::~EngineVoice() {
  if (held_) LetGoOfEngineVoice(name_);
}

}  // namespace zuv::port
