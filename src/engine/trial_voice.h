// A voice loaded on an engine of its own before it reaches an engine, so that a load that fails
// leaves that engine as it was: its voice, selection, settings, pulled text and task threads. What
// the trial loaded is what goes into place, by exchanges that cannot fail, so the files are read
// once. The loads are the trial's: none of them can run on an engine itself.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/engine_state.h"

namespace zuv {

// What a trial's voice takes the place of, one for each way of loading a voice on a trial.
enum class TrialOf {
  // CreateEngine: the engine's voice whole, synthesizer and settings included; the trial starts
  // from the settings of a new engine.
  WholeVoice,
  // IEngine::Initialize(folder, count): the voice that tasks speak, with the properties, settings
  // and own front end; the engine's synthesizer stays, and a text pulled from it is cut.
  VoiceForTasks,
  // IEngine::Initialize(folder), (cfg, lng) and InitializeFrontEnd: the properties, settings and
  // own front end; the engine's synthesizer stays, and a pulled text goes on.
  FrontEndAlone,
};

class TrialVoice {
 public:
  // The trial reads `files` in place of a selection of its own. Save for a whole voice, it starts
  // from a copy of the engine's settings.
  TrialVoice(IEngine& engine, TrialOf what, _TypeModelFiles files);
  TrialVoice(const TrialVoice&) = delete;
  TrialVoice& operator=(const TrialVoice&) = delete;
  // The trial's pool goes without closing the threads, which serve the engine's.
  ~TrialVoice();

  // The files that the loads read.
  _TypeModelFiles& files() { return loader().config.GetModelFiles(); }

  // The loads, into the trial: a failure leaves what they load part loaded there, and closes the
  // descriptors of the files. The port-engine voice in `folder` for `count` tasks at once, into
  // the pool and the own front end, with its properties and settings:
  _eTypeResult LoadForTasks(const char* folder, int count);
  // The own front end alone, from the cfg and the language data in `folder` or, if the files came
  // by descriptors, from theirs:
  _eTypeResult StartFrontEnd(std::string_view folder);
  // The same from the two files:
  _eTypeResult StartFrontEnd(const char* cfg, const char* lng);

  // Puts what the trial loaded in the engine's place, and what it replaced in the trial's; a
  // second call puts that back. The engine's synthesizer reads nothing meanwhile.
  void PutInPlace() noexcept;
  // Once a whole voice stays in place: a text that the voice it replaced was pulling stays cut,
  // and if that voice had been started, the engine takes no text until a voice starts again.
  void EndReplacedVoice() noexcept;

 private:
  // The engine of its own that loads the voice.
  EngineState& loader() { return trial_->state(); }
  void Exchange() noexcept;
  void ExchangeOwnFrontEnds() noexcept;
  void ExchangePools() noexcept;

  IEngine& engine_;
  const TrialOf what_;
  const std::unique_ptr<IEngine> trial_ = std::make_unique<IEngine>();
};

// Runs `call` with what a step of a change needs held around it, and returns what it returns.
using Around = std::function<int(const std::function<int()>& call)>;

// Loads the port-engine voice in `folder` for `count` tasks on a trial, and puts it in the
// engine's place. The trial runs `locked`, while the engine goes on; the exchange runs `locked`
// inside `threadsEnded`. Then tells the listeners, and throws on what one throws. A failure leaves
// the engine as it was, and is kResultOutOfMemory where memory ran out.
int InitializeForTasks(IEngine& engine, const char* folder, int count, const Around& locked,
                       const Around& threadsEnded);

// Starts the engine's own front end by `start` on a trial that reads the files that `files` gives,
// and puts it in place while the pool is idle: kResultBusy, and nothing changed, while a task has
// a synthesizer. A failure, for memory too, leaves the engine as it was, and closes the
// descriptors of the files that the engine does not share.
_eTypeResult StartFrontEndOnTrial(IEngine& engine, const std::function<_TypeModelFiles()>& files,
                                  const std::function<_eTypeResult(TrialVoice& trial)>& start);

}  // namespace zuv
