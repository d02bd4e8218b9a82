#include "bridge/synthesizer_pool.h"

#include <algorithm>
#include <utility>

#include "zuv/switches.h"

namespace zuv {

_eTypeResult SynthesizerPool::Fill(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                                   std::string_view folder, int count) {
  Clear();
  UseVoiceFolder(config.GetModelFiles(), folder);
  TTSRESOURCE voice;
  if (const auto result = LoadInventory(config, properties, frontEnd, voice)) return result;
  if (!gCtrl_bDoNotLoadUnitDB) {
    service_ = PortService::Start(config.GetModelFiles(), voice);
    if (!service_) return kVoiceNotLoaded;
  }
  for (int i = 0; i < std::min(count, kMostSynthesizers); ++i) {
    synthesizers_.push_back(std::make_unique<CDiphoneTTS>(config, properties, frontEnd, voice));
  }
  return kResultOk;
}

void SynthesizerPool::Clear() {
  if (beforeClearing) std::exchange(beforeClearing, nullptr)();
  synthesizers_.clear();
  service_.reset();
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
