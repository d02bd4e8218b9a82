// A voice loaded on an engine of its own before it reaches an engine, so that a load that fails
// leaves that engine as it was: its voice, selection, settings, pulled text and task threads. What
// the trial loaded is what goes into place, by exchanges that cannot fail, so the files are read
// once.
#pragma once

#include <functional>
#include <memory>

#include "engine/engine_state.h"

namespace zuv {

class TrialVoice {
 public:
  // What the trial starts from: the settings of a new engine, for a voice that replaces the
  // engine's whole, or a copy of the engine's, for a load that changes them in place.
  enum class Settings { New, TheEngines };

  // The trial reads `files` in place of a selection of its own.
  TrialVoice(IEngine& engine, _TypeModelFiles files, Settings settings);
  TrialVoice(const TrialVoice&) = delete;
  TrialVoice& operator=(const TrialVoice&) = delete;
  // The trial's pool goes without closing the threads, which serve the engine's.
  ~TrialVoice();

  // The engine of its own that loads the voice.
  EngineState& loader() { return trial_->state(); }

  // Puts the loaded voice whole in the engine's place, with the synthesizer and the pool, and the
  // engine's in the trial's; a second call undoes the first. The engine keeps its door, listeners,
  // label listeners and audio callback.
  void ExchangeVoices() noexcept;
  // Once the loaded voice stays in place: a text that the voice it replaced was pulling stays cut,
  // and if that voice had been started, the engine takes no text until a voice starts again.
  void EndReplacedVoice() noexcept;

  // What PutLoadedInPlace puts in place besides the properties, the settings and the own front end.
  enum class Pool { Kept, Loaded };
  // Puts what the trial loaded into the engine's own objects, which keep their addresses: so the
  // engine's synthesizer stays, and reads them. A loaded pool cuts a pulled text, whose properties
  // it replaces.
  void PutLoadedInPlace(Pool pool) noexcept;

 private:
  IEngine& engine_;
  const std::unique_ptr<IEngine> trial_ = std::make_unique<IEngine>();
};

// Runs `call` with what a step of a change needs held around it, and returns what it returns.
using Around = std::function<int(const std::function<int()>& call)>;

// Loads the port-engine voice in `folder` for `count` tasks on a trial, and puts it in the
// engine's place. The trial runs `locked`, while the engine goes on; the exchange runs `locked`
// inside `threadsEnded`. Tells the listeners; a failure leaves the engine as it was.
int InitializeForTasks(IEngine& engine, const char* folder, int count, const Around& locked,
                       const Around& threadsEnded);

// Starts the engine's own front end by `start` on a trial that reads `files`, and puts it in place
// while the pool is idle: kResultBusy, and nothing changed, while a task has a synthesizer. A
// failure leaves the engine as it was, and closes the descriptors of `files` that the engine does
// not share.
_eTypeResult StartFrontEndOnTrial(IEngine& engine, _TypeModelFiles files,
                                  const std::function<_eTypeResult(EngineState& trial)>& start);

}  // namespace zuv
