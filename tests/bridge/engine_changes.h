// Every change of the global engine, as a host may ask for it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "zuv/engine_interface.h"
#include "zuv/tasks.h"

namespace zuv::test {

// First the ENGINE_ calls and the IEngine operations behind them, then the task calls. `folder`
// holds a port-engine voice.
inline const std::pair<const char*, std::function<int(const std::string& folder)>> kChanges[] = {
    {"ENGINE_Initialize", [](const std::string&) { return static_cast<int>(ENGINE_Initialize()); }},
    {"ENGINE_Finalize", [](const std::string&) { return static_cast<int>(ENGINE_Finalize()); }},
    {"IEngine::Initialize",
     [](const std::string&) { return static_cast<int>(ENGINE_GetEngine()->Initialize()); }},
    {"IEngine::Finalize",
     [](const std::string&) { return static_cast<int>(ENGINE_GetEngine()->Finalize()); }},
    {"IEngine::Initialize(folder, count)",
     [](const std::string& folder) {
       return static_cast<int>(ENGINE_GetEngine()->Initialize(folder.c_str(), 1));
     }},
    {"CreateEngine",
     [](const std::string& folder) { return CreateEngine(nullptr, folder.c_str(), nullptr, 1); }},
    {"ReleaseEngine", [](const std::string&) { return ReleaseEngine(); }},
    {"InitializeCommonEngine", [](const std::string&) { return InitializeCommonEngine(1); }},
    {"ReleaseCommonEngine", [](const std::string&) { return ReleaseCommonEngine(); }},
};
inline constexpr size_t kEngineCalls = 5;

}  // namespace zuv::test
