// The switch gCtrl_bDoNotLoadUnitDB as the library reads and sets it: whole, since
// ENGINE_LoadOnlyFrontEnd may set it on one thread while a task thread reads it as its text begins.
// A host that writes the global itself does so while no engine is at work.
#pragma once

#include <atomic>

#include "zuv/switches.h"

namespace zuv {

// Whether a port-engine voice starts, and a task speaks, with its front end only.
inline bool LoadsOnlyFrontEnd() { return std::atomic_ref(gCtrl_bDoNotLoadUnitDB).load() != 0; }

inline void SetLoadsOnlyFrontEnd(int flag) { std::atomic_ref(gCtrl_bDoNotLoadUnitDB).store(flag); }

}  // namespace zuv
