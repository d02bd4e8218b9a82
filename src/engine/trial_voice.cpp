#include "engine/trial_voice.h"

#include <optional>
#include <utility>

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/files.h"

namespace zuv {

TrialVoice::TrialVoice(IEngine& engine, TrialOf what, _TypeModelFiles files)
    : engine_(engine), what_(what) {
  EngineState& trial = loader();
  if (what != TrialOf::WholeVoice) {
    CConfig copy(engine.state().config, &trial.properties);
    // The host's audio callback stays the engine's: the trial's synthesizers copy none.
    copy.audioCallback = nullptr;
    copy.audioCallbackUser = nullptr;
    trial.config.ExchangeLoaded(copy);
  }
  this->files() = std::move(files);
}

TrialVoice::~TrialVoice() { loader().pool.beforeClearing = nullptr; }

_eTypeResult TrialVoice::LoadForTasks(const char* folder, int count) {
  EngineState& trial = loader();
  const auto result =
      trial.pool.Fill(trial.config, trial.properties, trial.frontEnd(), ViewOf(folder), count);
  if (result != kResultOk) files().CloseDescriptors();
  return result;
}

_eTypeResult TrialVoice::StartFrontEnd(std::string_view folder) {
  EngineState& trial = loader();
  const auto cfg = files().byDescriptors() ? files().Open(kVoiceFileConfig)
                                           : VoiceFile::Open(JoinPath(folder, "cfg"));
  if (const auto result = trial.config.LoadUnchecked(cfg)) return result;
  return trial.frontEnd().Initialize(trial.config.language, JoinPath(folder, "lng"), &files(),
                                     &trial.properties);
}

_eTypeResult TrialVoice::StartFrontEnd(const char* cfg, const char* lng) {
  EngineState& trial = loader();
  if (const auto result = trial.config.LoadUnchecked(VoiceFile::Open(cfg ? cfg : ""))) {
    return result;
  }
  return trial.frontEnd().Initialize(trial.config.language, ViewOf(lng), nullptr,
                                     &trial.properties);
}

// A pool load cuts the text before its thread could wait for the lock.
void TrialVoice::PutInPlace() noexcept {
  EngineState& engine = engine_.state();
  if (what_ == TrialOf::VoiceForTasks) engine.CutPulledText();
  if (!engine.synthesizer) return Exchange();
  WithLocked(engine.synthesizer->analysis(), [this] { Exchange(); });
}

// Every member of an engine's state, and whether the trial's takes the engine's place on each way;
// what does not go stays with the engine:
//
//   member                                whole voice   voice for tasks   front end alone
//   properties, config                    goes          goes              goes
//     but the host's audio callback       stays         stays             stays
//   frontEnd_                             goes          goes              goes
//   pool                                  goes          goes              stays
//   synthesizer, notationListener,        goes          stays             stays
//     pulling, pullCut
//   labels                                goes          stays             stays
//     but its listeners                   stay          stay              stay
//   analysis, speaking, pull, telling     go            stay              stay
//   refusesTexts, listeners, door         stay          stay              stay
//
// No analysis, call or telling is under way at a change, so the flags of these are alike either
// way. A whole voice goes by an exchange of the engines' states, whose members keep their
// addresses, so that a synthesizer that went on with a pulled text would read its own; what stays
// then goes back. The other ways exchange what goes into the engine's own objects, which keep
// their addresses too, so that the engine's synthesizer stays and reads what went in.
void TrialVoice::Exchange() noexcept {
  // Names every member, so that one added to EngineState stops this from compiling until the
  // table above and the code below give it its place.
  [[maybe_unused]] auto& [properties, config, labels, frontEnd, analysis, synthesizer, speaking,
                          pull, telling, refusesTexts, pulling, pullCut, notationListener,
                          listeners, door, pool] = engine_.state();
  if (what_ == TrialOf::WholeVoice) {
    engine_.ExchangeStates(*trial_);
    EngineState& engine = engine_.state();
    EngineState& trial = loader();
    engine.labels.ExchangeListeners(trial.labels);
    std::swap(engine.refusesTexts, trial.refusesTexts);
    std::swap(engine.listeners, trial.listeners);
    std::swap(engine.door, trial.door);
  } else {
    EngineState& engine = engine_.state();
    EngineState& trial = loader();
    engine.properties.Exchange(trial.properties);
    engine.config.ExchangeLoaded(trial.config);
    ExchangeOwnFrontEnds();
    if (what_ == TrialOf::VoiceForTasks) ExchangePools();
  }
  // Gone with the config, either way.
  CConfig& engineConfig = engine_.state().config;
  CConfig& trialConfig = loader().config;
  std::swap(engineConfig.audioCallback, trialConfig.audioCallback);
  std::swap(engineConfig.audioCallbackUser, trialConfig.audioCallbackUser);
}

// Each then reads the properties and writes the labels of its new owner.
void TrialVoice::ExchangeOwnFrontEnds() noexcept {
  EngineState& engine = engine_.state();
  EngineState& trial = loader();
  engine.frontEnd_.swap(trial.frontEnd_);
  engine.frontEnd_->Rebind(&engine.properties, engine.labels);
  trial.frontEnd_->Rebind(&trial.properties, trial.labels);
}

void TrialVoice::ExchangePools() noexcept {
  EngineState& engine = engine_.state();
  EngineState& trial = loader();
  engine.pool.Exchange(trial.pool);
  engine.pool.Rebind(engine.config, engine.properties);
  trial.pool.Rebind(trial.config, trial.properties);
}

void TrialVoice::EndReplacedVoice() noexcept {
  const EngineState& replaced = loader();
  EngineState& kept = engine_.state();
  if (replaced.synthesizer) kept.refusesTexts = true;
  kept.pullCut = replaced.pulling || replaced.pullCut;
}

namespace {

// Loads the voice for tasks on a trial, and puts it in place; a failure, for memory too, leaves
// the engine as it was.
int PlaceVoiceForTasks(IEngine& engine, const char* folder, int count, const Around& locked,
                       const Around& threadsEnded) {
  std::optional<TrialVoice> trial;
  const std::function<int()> forget = [&trial] {
    trial.reset();
    return 0;
  };
  // Made before the trial, so that nothing that could fail is left once the voice has loaded.
  const std::function<int()> putInPlace = [&trial, &forget] {
    trial->PutInPlace();
    return forget();
  };
  // A text that the engine pulls is cut first, as its thread may wait for the lock.
  const std::function<int()> lockedPutInPlace = [&engine, &locked, &putInPlace] {
    engine.state().CutPulledText();
    return locked(putInPlace);
  };
  const int loaded = locked([&] {
    return Guard(kResultOutOfMemory, [&] {
      trial.emplace(engine, TrialOf::VoiceForTasks, engine.state().config.GetModelFiles().Share());
      return static_cast<int>(trial->LoadForTasks(folder, count));
    });
  });
  if (loaded != kResultOk) {
    locked(forget);
    return loaded;
  }
  threadsEnded(lockedPutInPlace);
  return kResultOk;
}

}  // namespace

int InitializeForTasks(IEngine& engine, const char* folder, int count, const Around& locked,
                       const Around& threadsEnded) {
  const int placed = Guard(kResultOutOfMemory, [&] {
    return PlaceVoiceForTasks(engine, folder, count, locked, threadsEnded);
  });
  if (placed != kResultOk) return placed;
  engine.state().TellInitialized(engine);
  return kResultOk;
}

namespace {

_eTypeResult PlaceFrontEndAlone(IEngine& engine, _TypeModelFiles files,
                                const std::function<_eTypeResult(TrialVoice& trial)>& start) {
  TrialVoice trial(engine, TrialOf::FrontEndAlone, std::move(files));
  _eTypeResult result = start(trial);
  if (result == kResultOk) {
    result = engine.state().pool.WhileIdle([&trial] {
      trial.PutInPlace();
      return kResultOk;
    });
  }
  // The host's descriptors that only the trial read are closed, as a start in place closes them.
  if (result != kResultOk) trial.files().CloseDescriptors();
  return result;
}

}  // namespace

_eTypeResult StartFrontEndOnTrial(IEngine& engine, const std::function<_TypeModelFiles()>& files,
                                  const std::function<_eTypeResult(TrialVoice& trial)>& start) {
  return Guard(kResultOutOfMemory, [&] { return PlaceFrontEndAlone(engine, files(), start); });
}

}  // namespace zuv
