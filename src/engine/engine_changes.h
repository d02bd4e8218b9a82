// The one door for every change of the global engine: its voice started, replaced or unloaded, its
// task threads started or ended, whether by the ENGINE_ calls, the task calls or the IEngine
// operations behind them. Changes come from any thread and are made one at a time.
//
// A change waits for the running tasks, and the listeners that it tells may wait for threads that
// ask the engine; so a change is refused, at once and with nothing changed, where it would wait for
// itself: from a task's callback, from the audio callback of ENGINE_InputText, and from a listener
// that the engine is telling.
#pragma once

#include <functional>
#include <mutex>

#include "engine/tasks/scheduler.h"
#include "zuv/result.h"

class IEngine;

namespace zuv {

// Who asks for a change. A refusal is told in the asker's codes: kResultBusy to an ENGINE_ call or
// IEngine operation; to a task call kTaskRefused, or kResultBusy where it interrupts an ENGINE_
// call, as a task call always was told there.
enum class Asker { EngineCall, TaskCall };

// Runs `change` as the one change under way, and returns what it returns, or the refusal. What
// `change` throws is thrown on.
int ChangeEngine(Asker asker, const std::function<int()>& change);

// Held while the engine's voice or own front end is changed or read. Taken inside a change, and
// never while the threads end or the listeners are told: a task's callback may read the voice, and
// a listener may wait for a thread that reads it.
std::recursive_mutex& VoiceLock();

template <typename Call>
auto AskEngine(Call call) {
  const std::lock_guard lock(VoiceLock());
  return call();
}

TaskScheduler& Scheduler();

// Part of a change: ends the threads and runs `call` with the number that ran.
int WithThreadsEnded(const std::function<int(int running)>& call,
                     TaskScheduler::Waiting waiting = TaskScheduler::Waiting::Drop);

// Whether CreateEngine and InitializeCommonEngine take `count`.
bool FitsThePool(int count);

// Part of a change: starts `count` threads on the engine's pool. A TaskResult, or
// kResultOutOfMemory with none started.
int StartThreadsOrNameMemory(int count, TaskScheduler::Waiting kept = TaskScheduler::Waiting::Drop);

// Part of a change: ends the threads, tells the listeners OnFinalize and unloads the voice, also
// when a listener throws, which is thrown on.
int EndThreadsAndVoice(IEngine& engine);

// The IEngine operations of these names on the global engine, through the door.
_eTypeResult InitializeGlobalEngine(IEngine& engine);
_eTypeResult InitializeGlobalPool(IEngine& engine, const char* folder, int count);
_eTypeResult FinalizeGlobalEngine(IEngine& engine);

}  // namespace zuv
