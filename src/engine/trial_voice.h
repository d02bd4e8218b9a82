// A voice loaded on an engine of its own before it reaches an engine, so that a load that fails
// leaves that engine as it was: its voice, selection, settings, pulled text and task threads.
#pragma once

#include <memory>

#include "engine/engine_state.h"

namespace zuv {

class TrialVoice {
 public:
  // The trial reads `files` in place of a selection of its own.
  TrialVoice(IEngine& engine, _TypeModelFiles files);
  TrialVoice(const TrialVoice&) = delete;
  TrialVoice& operator=(const TrialVoice&) = delete;
  // The trial's pool goes without closing the threads, which serve the engine's.
  ~TrialVoice();

  IEngine& trial() { return *trial_; }

  // Puts the loaded voice in the engine's place, or the engine's back.
  void Exchange() noexcept;
  // Once the loaded voice stays in place: a text that the voice it replaced was pulling stays cut,
  // and if that voice had been started, the engine takes no text until a voice starts again.
  void Keep() noexcept;

 private:
  IEngine& engine_;
  const std::unique_ptr<IEngine> trial_ = std::make_unique<IEngine>();
};

// Whether the port-engine voice in `folder` loads for `count` tasks on a trial that reads the
// selection of `engine`, which is left as it was. What a load in its place would give, but memory.
_eTypeResult TryPool(IEngine& engine, const char* folder, int count);

}  // namespace zuv
