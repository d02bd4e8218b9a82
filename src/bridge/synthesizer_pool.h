// The bridge synthesizers that serve tasks. They share one loaded voice and its language data.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "bridge/diphone_tts.h"

namespace zuv {

class SynthesizerPool {
 public:
  static constexpr int kMostSynthesizers = 10;
  static constexpr auto kVoiceNotLoaded = static_cast<_eTypeResult>(-12);

  // Loads the voice in `folder` into `frontEnd` and the port engine, and builds `count`
  // synthesizers over it, but no more than kMostSynthesizers. A failure leaves nothing loaded, and
  // is kResultOutOfMemory if memory ran out.
  _eTypeResult Fill(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                    std::string_view folder, int count);
  void Clear();
  ~SynthesizerPool() { Clear(); }

  // Each takes the other's voice and synthesizers; `beforeClearing` stays.
  void Exchange(SynthesizerPool& other) noexcept;
  // The synthesizers read `config` and `properties` from now on.
  void Rebind(CConfig& config, CProperty& properties) noexcept;

  // Whoever takes synthesizers is told here to give them back before they go.
  std::function<void()> beforeClearing;

  bool empty() const { return synthesizers_.empty(); }
  size_t size() const { return synthesizers_.size(); }
  // The first free synthesizer, or null. The taker sets its `freeInPool` again afterwards.
  CDiphoneTTS* GetISynthesizer();

  // The synthesizers read the shared data as `owner` does, once a partial load has changed it.
  void Follow(const ILanguage& owner) noexcept;

  // Runs `change` of the shared data while the pool holds every synthesizer, so that no task reads
  // the data meanwhile; kResultBusy, and nothing done, while a task has one. The synthesizers are
  // free again afterwards, also when `change` throws. `change` leaves the synthesizers in place.
  _eTypeResult WhileIdle(const std::function<_eTypeResult()>& change);

 private:
  class Taken;

  _eTypeResult Load(CConfig& config, CProperty& properties, ILanguage& frontEnd,
                    std::string_view folder, int count);

  std::shared_ptr<const port::EngineVoice> portVoice_;
  std::vector<std::unique_ptr<CDiphoneTTS>> synthesizers_;
};

}  // namespace zuv
