// The C calls of the task road.
#include <cstring>

#include "engine/engine_state.h"
#include "engine/tasks/scheduler.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/lifetime.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

using namespace zuv;

namespace {

// A positive result is an _eTypeResult.
constexpr int kOutOfMemory = kResultOutOfMemory;

ZUV_OUTLIVES_ENGINES TaskScheduler gScheduler;
// Held while the threads start or end. That waits for callbacks, which therefore never take it.
std::mutex gLifeLock;
// Held while the engine's voice or own front end is changed or read. Taken after gLifeLock.
std::recursive_mutex gVoiceLock;
// The threads that the last start gave, or 0. Guarded by gLifeLock.
int gThreads = 0;

IEngine& Engine() { return *ENGINE_GetEngine(); }

TaskScheduler::TaskPtr Hold(void* task) { return static_cast<Task*>(task)->shared_from_this(); }

template <typename Call>
int ChangeEngine(Call call) {
  return Guard(kTaskRefused, [&]() -> int {
    if (gScheduler.insideTask()) return kTaskRefused;
    const std::lock_guard lock(gLifeLock);
    const int running = std::exchange(gThreads, 0);
    gScheduler.Close();
    const std::lock_guard voiceLock(gVoiceLock);
    return call(running);
  });
}

template <typename Call>
auto AskEngine(Call call) {
  const std::lock_guard lock(gVoiceLock);
  return call();
}

template <typename Call>
int OnTask(void* task, Call call) {
  return task ? Guard(kTaskRefused, [&]() -> int { return call(Hold(task)); }) : kTaskRefused;
}

std::string VoiceProperty(const char* key) {
  return AskEngine([&] { return std::string(ViewOf(ENGINE_GetProperty(key))); });
}

VoiceDefaults CurrentDefaults() {
  return AskEngine([] {
    const _TypeCtrlParam& control = Engine().state().config.GetCtrlParam();
    return VoiceDefaults{control.normalSpeed(), control.pitchBase, VoiceProperty("_variant")};
  });
}

void CopyText(char* out, std::string_view text) {
  CopyOut(out, text.substr(0, kTaskTextBytes - 1));
}

bool FitsThePool(int count) { return count >= 1 && count <= SynthesizerPool::kMostSynthesizers; }

// No thread starts that would have no synthesizer to work with.
int StartThreads(int count) {
  SynthesizerPool& pool = Engine().state().pool;
  if (!FitsThePool(count) || pool.empty()) return kTaskNoSynthesizer;
  // A host may also finalise the engine, or unload the library, without releasing the threads.
  pool.beforeClearing = [] { gScheduler.Close(); };
  if (!gScheduler.Open(pool, count)) return kTaskNoThreads;
  gThreads = count;
  return kTaskOk;
}

// A "belib" folder has its database in "data/voices/". Failing that, its parent may be the voice.
int LoadVoiceFolder(IEngine& engine, std::string_view folder, int count) {
  const auto load = [&](std::string_view root, bool rootIsVoiceFolder) {
    engine.state().config.GetModelFiles().rootIsVoiceFolder = rootIsVoiceFolder;
    return static_cast<int>(engine.Initialize(std::string(root).c_str(), count));
  };
  const auto above = FolderAboveLibrary(folder);
  if (!above) return load(folder, true);
  // A lack of memory is not hidden behind what the other layout lacks.
  const int result = load(folder, false);
  return result == kTaskOk || result == kOutOfMemory ? result : load(*above, true);
}

// 0 means that all is fetched, so a call that cannot fetch is refused.
int Fetch(void* task, void* out, size_t least, TaskFetchNotification notify) {
  if (!task || !out) return kTaskRefused;
  return Guard(kTaskRefused, [&] {
    const TaskScheduler::TaskPtr held = Hold(task);
    const auto [samples, last, waited] = held->tunnel().Fetch(least);
    const int bytes = samples.size() * sizeof(int16_t);
    if (bytes > 0) std::memcpy(out, samples.data(), bytes);
    if (notify && (bytes > 0 || waited)) notify(bytes, last);
    return bytes == 0 && last ? held->failure() : bytes;
  });
}

}  // namespace

int CreateEngine(void*, const char* folder, void*, int count) {
  if (!FitsThePool(count)) return kTaskNoSynthesizer;
  if (!folder) return kTaskRefused;
  return ChangeEngine([&](int running) {
    // A folder that does not load on an engine of its own leaves the working one as it was. The
    // voice's database stays loaded while the trial lives, and is not read a second time.
    std::unique_ptr<IEngine> trial;
    const auto load = [&](IEngine& engine) { return LoadVoiceFolder(engine, folder, count); };
    const int tried = Guard(kOutOfMemory, [&] {
      trial = std::make_unique<IEngine>();
      return load(*trial);
    });
    if (tried != kTaskOk) {
      if (running > 0) Guard([&] { StartThreads(running); });
      return tried;
    }
    if (const int result = Guard(kOutOfMemory, [&] { return load(Engine()); })) return result;
    const int result = Guard(kOutOfMemory, [&] { return StartThreads(count); });
    if (result != kTaskOk) Engine().Finalize();
    return result;
  });
}

int ReleaseEngine() {
  return ChangeEngine([](int) { return Engine().Finalize(); });
}

int InitializeCommonEngine(int count) {
  return ChangeEngine([count](int) { return StartThreads(count); });
}

int ReleaseCommonEngine() {
  return ChangeEngine([](int) { return kTaskOk; });
}

const char* GetEngineVersion() { return AskEngine(ENGINE_GetVersion_String); }
const char* GetInventoryVersion() { return AskEngine(ENGINE_GetInventoryVersion); }

int GetLanguage(char* out) {
  Guard([&] { CopyText(out, VoiceProperty("_language")); });
  return kTaskOk;
}

int GetSpeakers(char* out) {
  Guard([&] { CopyText(out, VoiceProperty("_variant")); });
  return kTaskOk;
}

char* GetG2P(const char* text) {
  return AskEngine([text] { return ENGINE_G2P_1(text); });
}

char* GetNormalize(const char* text) {
  return AskEngine([text] { return ENGINE_Normalize_1(text); });
}

void* CreateTask() {
  return Guard(nullptr, [] { return Task::Create(CurrentDefaults()); });
}

void DeleteTask(void* task) {
  StopTask(task);
  if (task) static_cast<Task*>(task)->Delete();
}

int SetTaskText(void* task, const char* text) {
  return OnTask(task, [&](const auto& held) {
    held->WithRequest([&](TaskRequest& request) { request.text = ViewOf(text); });
    return kTaskOk;
  });
}

int SetTaskOption(void* task, const char* name, const char* value) {
  return OnTask(task, [&](const auto& held) {
    const VoiceDefaults voice = CurrentDefaults();
    return held->WithRequest([&](TaskRequest& request) {
      return request.options.Set(ViewOf(name), ViewOf(value), voice);
    });
  });
}

int GetTaskOptionOpen() { return kTaskOptionPairs; }

int GetTaskOptionPair(void* task, char* names[], char* values[]) {
  if (!names || !values) return kTaskRefused;
  for (size_t i = 0; i < kTaskOptionPairs; ++i) {
    if (!names[i] || !values[i]) return kTaskRefused;
  }
  return OnTask(task, [&](const auto& held) {
    const std::pair<const char*, std::string> pairs[kTaskOptionPairs] = {
        {"Content-Type",
         held->WithRequest([](const TaskRequest& request) { return request.options.Describe(); })},
        {"speaker", VoiceProperty("_variant")},
        {"x-tts-inventory-version", VoiceProperty("version")}};
    for (size_t i = 0; i < kTaskOptionPairs; ++i) {
      CopyText(names[i], pairs[i].first);
      CopyText(values[i], pairs[i].second);
    }
    return kTaskOk;
  });
}

int GetTaskOptionClose() { return kTaskOk; }

void SetTaskAudioCallback(void* task, TaskAudioCallback callback, void* user) {
  OnTask(task, [&](const auto& held) {
    held->WithRequest([&](TaskRequest& request) {
      request.callback = callback;
      request.user = user;
    });
    return kTaskOk;
  });
}

int StartTask(void* task) {
  return OnTask(task, [](const auto& held) {
    try {
      return gScheduler.Start(held);
    } catch (const std::bad_alloc&) {
      return held->WithRequest([](const TaskRequest& request) { return request.callback; })
                 ? kOutOfMemory
                 : kTaskRefused;
    }
  });
}

int FetchAudio(void* task, void* out) { return Fetch(task, out, 1, nullptr); }

int FetchAudio_1(void* task, void* out, TaskFetchNotification notify) {
  constexpr size_t kLeastBytes = 4096;
  return Fetch(task, out, kLeastBytes, notify);
}

int IsTaskFinished(void* task) {
  if (!task) return 1;
  // A task that failed has finished too; FetchAudio is where its failure shows.
  return OnTask(task, [](const auto& held) { return held->tunnel().finished() ? 1 : 0; });
}

void StopTask(void* task) {
  OnTask(task, [](const auto& held) {
    gScheduler.Stop(held);
    return kTaskOk;
  });
}
