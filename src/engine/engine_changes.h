// The global engine, its one door and its voice lock. Every change of the engine passes the door:
// its voice started, replaced or unloaded, its task threads started or ended, whether by the
// ENGINE_ calls, the task calls or the IEngine operations on it. So do the ENGINE_ calls that use
// its voice, for as long as they run: they share the door among themselves, a change waits until
// none is inside, and they wait while a change is under way. Changes come from any thread and are
// made one at a time. The ENGINE_ calls that pass no door touch no voice: they read files or
// constants, or set a process-wide switch.
//
// A change waits for the calls inside and for the running tasks, and the listeners that it tells
// may wait for threads that ask the engine; so a change is refused, at once and with nothing
// changed, where it would wait for itself: from a task's callback, from inside a call that uses the
// voice (the audio callback of ENGINE_InputText, a listener that such a call tells), from the
// thread that makes the speech that a host pulls (the label listeners of a port-engine voice's
// pulled text run there, while the host's pull waits for that thread inside the door), from a
// listener that a change is telling, and from under the voice lock (a label listener that a task
// call's analysis tells).
//
// For the same reason the task calls pass no door: they read the engine under the voice lock. So
// that they meet the ENGINE_ calls whole, those that set something of the engine or run its own
// front end hold that lock too, inside the door; those that speak do not, since their callback and
// listeners may wait for a thread that makes a task call, and no task call reads what they write.
//
// The door knows the engine; the engine knows the door only as the ChangeDoor of its state.
#pragma once

#include <functional>

#include "engine/tasks/scheduler.h"
#include "utilities/held_mutex.h"
#include "zuv/result.h"

class IEngine;

namespace zuv {

// The engine behind the ENGINE_ calls, made on first use so that loading the library costs
// nothing.
IEngine& GlobalEngine();

// Who asks for a change. A refusal is told in the asker's codes: kResultBusy to an ENGINE_ call or
// IEngine operation; to a task call kTaskRefused, or kResultBusy where it interrupts an ENGINE_
// call, as a task call always was told there.
enum class Asker { EngineCall, TaskCall };

// Runs `change` as the one change under way, and returns what it returns, or the refusal. What
// `change` throws is thrown on.
int ChangeEngine(Asker asker, const std::function<int()>& change);

// A call inside the door for as long as it lives. It waits while a change is under way or waits
// itself, unless its thread is inside already, runs a task, makes the speech that a host pulls,
// holds the voice lock, or makes the change: those go in at once, since the change waits for them
// or is theirs.
class DoorPass {
 public:
  DoorPass();
  DoorPass(const DoorPass&) = delete;
  DoorPass& operator=(const DoorPass&) = delete;
  ~DoorPass();
};

// Runs `call` inside the door.
template <typename Call>
auto WithinTheDoor(Call call) {
  const DoorPass pass;
  return call();
}

// Held while a change changes the engine's voice or own front end, by the task calls that read
// them, and inside the door by the ENGINE_ calls that set something of the engine or run that front
// end. Taken inside a change once the threads have ended, and never while they end or the
// listeners are told: a task's callback may read the voice, and a listener may wait for a thread
// that reads it. Whoever holds it never waits at the door, and makes no change: a label listener
// that a task call tells under it may make an ENGINE_ call, which goes in at once, but a change is
// refused, since it would take away the front end that the task call reads.
HeldMutex& VoiceLock();

// Runs `call` under the voice lock.
template <typename Call>
auto WithVoiceLocked(Call call) {
  return WithLocked(VoiceLock(), call);
}

TaskScheduler& Scheduler();

// Part of a change: ends the threads and runs `call` with the number that ran.
int WithThreadsEnded(const std::function<int(int running)>& call,
                     TaskScheduler::Waiting waiting = TaskScheduler::Waiting::Drop);

// Whether CreateEngine and InitializeCommonEngine take `count`.
bool FitsThePool(int count);
// Whether `count` threads would each have a synthesizer of the engine's pool to work with.
bool CanStartThreads(int count);

// Part of a change: starts `count` threads on the engine's pool. A TaskResult, or
// kResultOutOfMemory with none started.
int StartThreadsOrNameMemory(int count, TaskScheduler::Waiting kept = TaskScheduler::Waiting::Drop);

// Part of a change: starts again the `running` threads that it ended with the waiting tasks kept.
// If they do not start, the waiting tasks are dropped, since no thread is left to speak them. What
// the start gave; kTaskOk where none ran.
int RestartThreadsOrDrop(int running);

// Part of a change: ends the threads, tells the listeners OnFinalize and unloads the voice, also
// when a listener throws, which is thrown on. A pulled text ends before the voice lock is taken,
// since its thread may wait for that lock.
int EndThreadsAndVoice(IEngine& engine);

}  // namespace zuv
