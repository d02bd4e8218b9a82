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

void SynthesizerPool::Exchange(SynthesizerPool& other) noexcept {
  portVoice_.swap(other.portVoice_);
  synthesizers_.swap(other.synthesizers_);
}

void SynthesizerPool::Rebind(CConfig& config, CProperty& properties) noexcept {
  for (const auto& synthesizer : synthesizers_) synthesizer->Rebind(config, properties);
}

CDiphoneTTS* SynthesizerPool::GetISynthesizer() {
  for (const auto& synthesizer : synthesizers_) {
    if (synthesizer->freeInPool.exchange(false)) return synthesizer.get();
  }
  return nullptr;
}

// Holds the synthesizers that it took until it goes, whatever is thrown meanwhile.
class SynthesizerPool::Taken {
 public:
  explicit Taken(SynthesizerPool& pool) : pool_(pool) {
    for (const auto& synthesizer : pool.synthesizers_) {
      if (!synthesizer->freeInPool.exchange(false)) break;
      ++count_;
    }
  }
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;
  ~Taken() {
    for (size_t i = 0; i < count_; ++i) pool_.synthesizers_[i]->freeInPool = true;
  }

  bool all() const { return count_ == pool_.synthesizers_.size(); }

 private:
  SynthesizerPool& pool_;
  size_t count_ = 0;
};

void SynthesizerPool::Follow(const ILanguage& owner) noexcept {
  for (const auto& synthesizer : synthesizers_) synthesizer->frontEnd().Follow(owner);
}

_eTypeResult SynthesizerPool::WhileIdle(const std::function<_eTypeResult()>& change) {
  const Taken taken(*this);
  return taken.all() ? change() : kResultBusy;
}

}  // namespace zuv
