#include "bridge/synthesizer_pool.h"

#include <algorithm>
#include <utility>

#include "port/core/report.h"
#include "synthesizer/front_end_switch.h"
#include "utilities/c_guard.h"

namespace zuv {

// A fill that fails leaves the pool empty and `frontEnd` without a voice.
_eTypeResult SynthesizerPool::Fill(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                                   std::string_view folder, int count) {
  Clear();
  const port::MemoryWatch watch;
  _eTypeResult result =
      Guard(kResultOutOfMemory, [&] { return Load(config, properties, frontEnd, folder, count); });
  if (watch.ranOut()) result = kResultOutOfMemory;
  if (result != kResultOk) {
    Clear();
    frontEnd.Finalize();
  }
  return result;
}

_eTypeResult SynthesizerPool::Load(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                                   std::string_view folder, int count) {
  UseVoiceFolder(config.GetModelFiles(), folder);
  TTSRESOURCE voice;
  if (const auto result = LoadInventory(config, properties, frontEnd, voice)) return result;
  if (!LoadsOnlyFrontEnd()) {
    portVoice_ = LoadPortVoice(config.GetModelFiles(), voice);
    if (!portVoice_) return kVoiceNotLoaded;
  }
  for (int i = 0; i < std::min(count, kMostSynthesizers); ++i) {
    synthesizers_.push_back(
        std::make_unique<CDiphoneTTS>(config, properties, frontEnd, voice, portVoice_));
  }
  return kResultOk;
}

void SynthesizerPool::Clear() {
  if (beforeClearing) std::exchange(beforeClearing, nullptr)();
  synthesizers_.clear();
  portVoice_.reset();
}

CDiphoneTTS* SynthesizerPool::GetISynthesizer() {
  for (const auto& synthesizer : synthesizers_) {
    if (synthesizer->freeInPool.exchange(false)) return synthesizer.get();
  }
  return nullptr;
}

_eTypeResult SynthesizerPool::WhileIdle(const std::function<_eTypeResult()>& change) {
  std::vector<CDiphoneTTS*> taken;
  while (CDiphoneTTS* synthesizer = GetISynthesizer()) taken.push_back(synthesizer);
  const _eTypeResult result = taken.size() == synthesizers_.size() ? change() : kResultBusy;
  for (CDiphoneTTS* synthesizer : taken) synthesizer->freeInPool = true;
  return result;
}

}  // namespace zuv
