#include "engine/trial_voice.h"

#include <utility>

namespace zuv {

TrialVoice::TrialVoice(IEngine& engine, _TypeModelFiles files) : engine_(engine) {
  trial_->state().config.GetModelFiles() = std::move(files);
}

TrialVoice::~TrialVoice() { trial_->state().pool.beforeClearing = nullptr; }

void TrialVoice::Exchange() noexcept { engine_.ExchangeVoice(*trial_); }

void TrialVoice::Keep() noexcept {
  const EngineState& replaced = trial_->state();
  EngineState& kept = engine_.state();
  if (replaced.synthesizer) kept.refusesTexts = true;
  kept.pullCut = replaced.pulling || replaced.pullCut;
}

_eTypeResult TryPool(IEngine& engine, const char* folder, int count) {
  TrialVoice voice(engine, engine.state().config.GetModelFiles().Share());
  return voice.trial().state().FillPool(folder, count);
}

}  // namespace zuv
