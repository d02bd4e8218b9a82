#include "engine/trial_voice.h"

#include <optional>
#include <utility>

#include "utilities/c_guard.h"

namespace zuv {

TrialVoice::TrialVoice(IEngine& engine, _TypeModelFiles files, Settings settings)
    : engine_(engine) {
  EngineState& trial = loader();
  if (settings == Settings::TheEngines) {
    CConfig copy(engine.state().config, &trial.properties);
    trial.config.ExchangeLoaded(copy);
  }
  trial.config.GetModelFiles() = std::move(files);
}

TrialVoice::~TrialVoice() { loader().pool.beforeClearing = nullptr; }

void TrialVoice::ExchangeVoices() noexcept { engine_.ExchangeVoice(*trial_); }

void TrialVoice::EndReplacedVoice() noexcept {
  const EngineState& replaced = loader();
  EngineState& kept = engine_.state();
  if (replaced.synthesizer) kept.refusesTexts = true;
  kept.pullCut = replaced.pulling || replaced.pullCut;
}

void TrialVoice::PutLoadedInPlace(Pool pool) noexcept {
  EngineState& kept = engine_.state();
  EngineState& loaded = loader();
  if (pool == Pool::Loaded) kept.CutPulledText();
  kept.properties.Exchange(loaded.properties);
  kept.config.ExchangeLoaded(loaded.config);
  kept.ExchangeOwnFrontEnd(loaded);
  if (pool == Pool::Loaded) kept.ExchangePool(loaded);
}

namespace {

int LoadAndPutInPlace(IEngine& engine, const char* folder, int count, const Around& locked,
                      const Around& threadsEnded) {
  std::optional<TrialVoice> trial;
  const std::function<int()> forget = [&trial] {
    trial.reset();
    return 0;
  };
  // Made before the trial, so that nothing that could fail is left once the voice has loaded.
  const std::function<int()> putInPlace = [&trial, &forget] {
    trial->PutLoadedInPlace(TrialVoice::Pool::Loaded);
    return forget();
  };
  const std::function<int()> lockedPutInPlace = [&locked, &putInPlace] {
    return locked(putInPlace);
  };
  const int loaded = locked([&] {
    return Guard(kResultOutOfMemory, [&] {
      trial.emplace(engine, engine.state().config.GetModelFiles().Share(),
                    TrialVoice::Settings::TheEngines);
      return static_cast<int>(trial->loader().FillPool(folder, count));
    });
  });
  if (loaded != kResultOk) {
    locked(forget);
    return loaded;
  }
  threadsEnded(lockedPutInPlace);
  engine.state().TellInitialized(engine);
  return kResultOk;
}

}  // namespace

// What a listener throws is told as a lack of memory, once the voice is in place.
int InitializeForTasks(IEngine& engine, const char* folder, int count, const Around& locked,
                       const Around& threadsEnded) {
  return Guard(kResultOutOfMemory,
               [&] { return LoadAndPutInPlace(engine, folder, count, locked, threadsEnded); });
}

namespace {

_eTypeResult StartAndPutInPlace(IEngine& engine, _TypeModelFiles& files,
                                const std::function<_eTypeResult(EngineState& trial)>& start) {
  TrialVoice trial(engine, std::move(files), TrialVoice::Settings::TheEngines);
  _eTypeResult result = start(trial.loader());
  if (result == kResultOk) {
    result = engine.state().pool.WhileIdle([&trial] {
      trial.PutLoadedInPlace(TrialVoice::Pool::Kept);
      return kResultOk;
    });
  }
  // The host's descriptors that only the trial read are closed, as a start in place closes them.
  if (result != kResultOk) trial.loader().config.GetModelFiles().CloseDescriptors();
  return result;
}

}  // namespace

// An IEngine operation, which names memory rather than throw.
_eTypeResult StartFrontEndOnTrial(IEngine& engine, _TypeModelFiles files,
                                  const std::function<_eTypeResult(EngineState& trial)>& start) {
  return Guard(kResultOutOfMemory, [&] { return StartAndPutInPlace(engine, files, start); });
}

}  // namespace zuv
