// An engine listener for tests: it acts as the global engine tells it of a start or an end.
#pragma once

#include <functional>
#include <utility>

#include "zuv/engine.h"
#include "zuv/engine_interface.h"

namespace zuv::test {

// While it lives, the global engine has a listener that runs `act` as it is told of a start or an
// end. The engine keeps its listeners for good, so there is one, added once.
class ListenerActing {
 public:
  explicit ListenerActing(std::function<void()> act) {
    static Listener listener;
    ENGINE_GetEngine()->AddListener(&listener);
    listener_ = &listener;
    listener_->act = std::move(act);
  }
  ~ListenerActing() { listener_->act = nullptr; }
  ListenerActing(const ListenerActing&) = delete;
  ListenerActing& operator=(const ListenerActing&) = delete;

 private:
  struct Listener final : IEngineListener {
    void OnAdded(IEngine*, int) override {}
    void OnInitialized(IEngine*) override { Act(); }
    void OnFinalize(IEngine*) override { Act(); }
    void OnInputText(IEngine*, const char*) override {}
    void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override {}
    void Act() const {
      if (act) act();
    }
    std::function<void()> act;
  };

  Listener* listener_;
};

}  // namespace zuv::test
