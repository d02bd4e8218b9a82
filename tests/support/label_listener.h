// A label listener for tests.
#pragma once

#include <functional>
#include <utility>

#include "zuv/label.h"

namespace zuv::test {

// Runs `act` once, as the queue lets a sentence go, on the thread that analyses or speaks it.
struct LabelListenerActing final : ILabelListener {
  void OnInitialize() override {}
  void OnFinalize() override {
    if (act) std::exchange(act, nullptr)();
  }
  void OnAdd(const char*) override {}
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  std::function<void()> act;
};

}  // namespace zuv::test
