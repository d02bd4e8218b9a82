// What a test changes of the global engine beyond its voice, put back as the test found it.
#pragma once

#include <utility>

#include "engine/engine_changes.h"
#include "engine/engine_state.h"

namespace zuv::test {

// While it lives, the global engine's own label queue has only the label listeners that the test
// adds, and the test may select voices, by descriptors too. Once it ends the engine has the
// listeners and the selection that it found; the test's listeners are told once more, as they go,
// that the queue has finished. The engine keeps the others for good, and a selection by descriptors
// that a load has spent would have the next CreateEngine read them.
class EngineKept {
 public:
  EngineKept() : foundSelection_(Selection().Share()) { Labels().ExchangeListeners(found_); }
  EngineKept(const EngineKept&) = delete;
  EngineKept& operator=(const EngineKept&) = delete;
  ~EngineKept() {
    const std::lock_guard lock(VoiceLock());
    Labels().ExchangeListeners(found_);
    Selection() = std::move(foundSelection_);
  }

 private:
  static CLabel& Labels() { return GlobalEngine().state().labels; }
  static _TypeModelFiles& Selection() { return GlobalEngine().state().config.GetModelFiles(); }

  _TypeModelFiles foundSelection_;
  CLabel found_;  // the found listeners while the test runs, and then the test's
};

}  // namespace zuv::test
