// The C calls of the task road.
#include <cstring>
#include <optional>

#include "engine/engine_changes.h"
#include "engine/engine_state.h"
#include "engine/trial_voice.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/memory_results.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

using namespace zuv;

namespace {

// A positive result is an _eTypeResult.
constexpr int kOutOfMemory = kResultOutOfMemory;

using Waiting = TaskScheduler::Waiting;

IEngine& Engine() { return *ENGINE_GetEngine(); }

TaskScheduler::TaskPtr Hold(void* task) { return static_cast<Task*>(task)->shared_from_this(); }

// A change asked for by a task call. Whatever a listener throws is told as a lack of memory, as by
// the ENGINE_ calls; what it was told of has happened all the same.
int ChangeEngineForTasks(const std::function<int()>& change) {
  return Guard(kOutOfMemory, [&] { return ChangeEngine(Asker::TaskCall, change); });
}

template <typename Call>
int OnTask(void* task, Call call) {
  return task ? Guard(kTaskRefused, [&]() -> int { return call(Hold(task)); }) : kTaskRefused;
}

// The task calls read the voice under the voice lock rather than at the engine's door, which a
// change closes for all its length: a change's listener may wait for a thread that reads.
std::string VoiceProperty(const char* key) {
  return WithVoiceLocked([&] { return std::string(ViewOf(Engine().GetProperty(key))); });
}

VoiceDefaults CurrentDefaults() {
  return WithVoiceLocked([] {
    const _TypeCtrlParam& control = Engine().state().config.GetCtrlParam();
    return VoiceDefaults{control.normalSpeed(), control.pitchBase, VoiceProperty("_variant")};
  });
}

void CopyText(char* out, std::string_view text) {
  CopyOut(out, text.substr(0, kTaskTextBytes - 1));
}

// A "belib" folder has its database in "data/voices/". Failing that, its parent may be the voice.
int LoadVoiceFolder(TrialVoice& trial, std::string_view folder, int count) {
  const auto load = [&](std::string_view root, bool rootIsVoiceFolder) {
    trial.files().rootIsVoiceFolder = rootIsVoiceFolder;
    return static_cast<int>(trial.LoadForTasks(std::string(root).c_str(), count));
  };
  const auto above = FolderAboveLibrary(folder);
  if (!above) return load(folder, true);
  // A lack of memory is not hidden behind what the other layout lacks.
  const int result = load(folder, false);
  return result == kTaskOk || NamesMemory(result) ? result : load(*above, true);
}

// What a voice for tasks reads of the engine's selection: the host's descriptors, if the voice was
// selected by them, and the speaker that the selection names.
_TypeModelFiles ReadForTasks(const _TypeModelFiles& selected) {
  if (selected.byDescriptors()) return selected.Share();
  _TypeModelFiles files;
  files.inMemory = selected.inMemory;
  files.voiceName = selected.voiceName;
  return files;
}

// Puts a loaded voice in the engine's place, and starts the threads on it, once the `running`
// threads of the engine's voice have ended with its waiting tasks kept. The new threads drop
// those. If they do not start, the engine gets its voice back, with its threads and its waiting
// tasks. Under the voice lock.
int PlaceWholeVoice(std::optional<TrialVoice>& voice, int count, int running) {
  voice->PutInPlace();
  const int result = StartThreadsOrNameMemory(count);
  if (result != kTaskOk) {
    voice->PutInPlace();
    voice.reset();
    const int restarted = RestartThreadsOrDrop(running);
    return restarted == kOutOfMemory || restarted == kTaskNoThreads ? kTaskNoThreads : result;
  }
  voice->EndReplacedVoice();
  voice.reset();
  return kTaskOk;
}

// Loads the folder's voice while the engine's threads go on with their tasks, so that a voice that
// fails to load leaves the engine as it was, waiting tasks and all.
int ReplaceVoice(std::string_view folder, int count) {
  std::optional<TrialVoice> voice;
  const int loaded = WithVoiceLocked([&] {
    return Guard(kOutOfMemory, [&] {
      voice.emplace(Engine(), TrialOf::WholeVoice,
                    ReadForTasks(Engine().state().config.GetModelFiles()));
      return LoadVoiceFolder(*voice, folder, count);
    });
  });
  if (loaded != kTaskOk) {
    WithVoiceLocked([&] { voice.reset(); });
    return loaded;
  }
  const int placed = WithThreadsEnded(
      [&](int running) {
        return WithVoiceLocked([&] { return PlaceWholeVoice(voice, count, running); });
      },
      Waiting::Keep);
  if (placed != kTaskOk) return placed;
  Engine().state().TellInitialized(Engine());
  return kTaskOk;
}

// Starts `count` threads in place of those that run, which drop the waiting tasks once they have
// started. A count that no thread would have a synthesizer for is refused before any thread ends;
// where the new threads cannot start, those that ran start again and keep the waiting tasks, and
// only if they cannot either is the answer kTaskNoThreads, with none running.
int ReplaceThreads(int count) {
  if (!WithVoiceLocked([count] { return CanStartThreads(count); })) return kTaskNoSynthesizer;
  return WithThreadsEnded(
      [count](int running) {
        return WithVoiceLocked([&] {
          const int started = StartThreadsOrNameMemory(count);
          if (started == kTaskOk) return started;
          return RestartThreadsOrDrop(running) == kTaskOk ? started : kTaskNoThreads;
        });
      },
      Waiting::Keep);
}

// 0 means that all is fetched, so a call that cannot fetch is refused.
int Fetch(void* task, void* out, size_t least, TaskFetchNotification notify) {
  if (!task || !out) return kTaskRefused;
  return Guard(kTaskRefused, [&] {
    const TaskScheduler::TaskPtr held = Hold(task);
    SAudioTunnel::Delivery delivery;
    // The host's notification is no part of the wait.
    const int refused = Scheduler().Fetch(*held, [&] {
      delivery = held->tunnel().Fetch(least);
      return kTaskOk;
    });
    if (refused) return refused;
    const auto& [samples, last, waited] = delivery;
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
  return ChangeEngineForTasks([&] { return ReplaceVoice(folder, count); });
}

int ReleaseEngine() {
  return ChangeEngineForTasks([] { return EndThreadsAndVoice(Engine()); });
}

int InitializeCommonEngine(int count) {
  return ChangeEngineForTasks([count] { return ReplaceThreads(count); });
}

int ReleaseCommonEngine() {
  return ChangeEngineForTasks([] { return WithThreadsEnded([](int) { return kTaskOk; }); });
}

const char* GetEngineVersion() { return WithVoiceLocked(ENGINE_GetVersion_String); }
const char* GetInventoryVersion() {
  return WithVoiceLocked([] { return Engine().GetInventoryVersion(); });
}

int GetLanguage(char* out) {
  Guard([&] { CopyText(out, VoiceProperty("_language")); });
  return kTaskOk;
}

int GetSpeakers(char* out) {
  Guard([&] { CopyText(out, VoiceProperty("_variant")); });
  return kTaskOk;
}

char* GetG2P(const char* text) {
  return WithVoiceLocked([text] { return Guard(nullptr, [text] { return Engine().G2P(text); }); });
}

char* GetNormalize(const char* text) {
  return WithVoiceLocked(
      [text] { return Guard(nullptr, [text] { return Engine().Normalize(text); }); });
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
      return Scheduler().Start(held);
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
    Scheduler().Stop(held);
    return kTaskOk;
  });
}
