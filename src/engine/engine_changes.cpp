#include "engine/engine_changes.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/pull_stream.h"
#include "bridge/synthesizer_pool.h"
#include "engine/engine_state.h"
#include "engine/trial_voice.h"
#include "utilities/c_guard.h"
#include "utilities/lifetime.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv {
namespace {

using Waiting = TaskScheduler::Waiting;

ZUV_OUTLIVES_ENGINES TaskScheduler gScheduler;
// Held for the whole of a change, which waits for callbacks: they therefore never take it.
std::mutex gChangeLock;
HeldMutex gVoiceLock;

// The calls inside the door, by thread, once for each call that has not returned; and whether a
// change waits for them to leave or is under way. Guarded by gDoorLock.
std::mutex gDoorLock;
std::condition_variable gDoorOpened;
std::condition_variable gDoorEmptied;
std::vector<std::thread::id> gInside;
bool gDoorClosed = false;
// The threads that the last start gave, or 0. Guarded by gChangeLock.
int gThreads = 0;
// The thread that makes the change under way, whose listeners may not make another, and who asked
// for it. Written under gChangeLock. No thread_local: a host may load and unload the library many
// times over.
std::atomic<std::thread::id> gChanger;
Asker gChangeAsker = Asker::EngineCall;

constexpr int kBusy = kResultBusy;
constexpr int kOutOfMemory = kResultOutOfMemory;

int Refusal(Asker asker, Asker interrupted) {
  return asker == Asker::TaskCall && interrupted == Asker::TaskCall ? kTaskRefused : kBusy;
}

bool InsideTheDoor(std::thread::id thread) {
  const std::lock_guard lock(gDoorLock);
  return std::ranges::find(gInside, thread) != gInside.end();
}

// Keeps new calls out for as long as it lives, once those inside have left.
class DoorClosed {
 public:
  DoorClosed() {
    std::unique_lock lock(gDoorLock);
    gDoorClosed = true;
    gDoorEmptied.wait(lock, [] { return gInside.empty(); });
  }
  DoorClosed(const DoorClosed&) = delete;
  DoorClosed& operator=(const DoorClosed&) = delete;
  ~DoorClosed() {
    const std::lock_guard lock(gDoorLock);
    gDoorClosed = false;
    gDoorOpened.notify_all();
  }
};

// Marks this thread as making a change for as long as it lives.
class Changing {
 public:
  explicit Changing(Asker asker) {
    gChangeAsker = asker;
    gChanger = std::this_thread::get_id();
  }
  Changing(const Changing&) = delete;
  Changing& operator=(const Changing&) = delete;
  ~Changing() { gChanger = std::thread::id(); }
};

// No thread starts that would have no synthesizer to work with.
int StartThreads(int count, Waiting kept) {
  SynthesizerPool& pool = GlobalEngine().state().pool;
  if (!CanStartThreads(count)) return kTaskNoSynthesizer;
  // A host may also unload the library without releasing the threads.
  pool.beforeClearing = [] { gScheduler.Close(); };
  if (!gScheduler.Open(pool, count, kept)) return kTaskNoThreads;
  gThreads = count;
  return kTaskOk;
}

// What a start of the voice while the threads wait left: its result, and whether the voice started.
struct Started {
  int result;
  bool voice;
};

// Running tasks read the voice's properties and controls, which a start loads anew: the threads
// end, with the waiting tasks kept, and start again on the same pool once the voice has started.
// A pulled text, whose thread may wait for the voice lock, ends before the lock is taken, as the
// start would end it.
// If they cannot, the waiting tasks are dropped and the threads' failure is the answer: memory, or
// kResultNoSynthesizer for a thread that the system would not start, since tasks then have none.
Started StartWhileTheThreadsWait(IEngine& engine) {
  Started started{};
  started.result = WithThreadsEnded(
      [&](int running) -> int {
        engine.state().CutPulledText();
        const int result = WithVoiceLocked([&engine] { return engine.state().StartSynthesizer(); });
        started.voice = result == kResultOk;
        const int threads = RestartThreadsOrDrop(running);
        if (threads == kTaskOk || !started.voice) return result;
        return threads == kOutOfMemory ? kOutOfMemory : static_cast<int>(kResultNoSynthesizer);
      },
      Waiting::Keep);
  return started;
}

// The global engine, whose IEngine operations that change it come here. The door is the engine's
// from its start, and stays with it through every exchange of voices.
class GlobalDoor final : public ChangeDoor {
 public:
  GlobalDoor() { engine_.state().door = this; }

  IEngine& engine() { return engine_; }

  _eTypeResult Initialize(IEngine& engine) override {
    return static_cast<_eTypeResult>(ChangeEngine(Asker::EngineCall, [&engine] {
      const Started started = StartWhileTheThreadsWait(engine);
      if (started.voice) engine.state().TellInitialized(engine);
      return started.result;
    }));
  }

  // Loaded on a trial while the threads go on, so that a voice that fails to load leaves them, and
  // the waiting tasks, as they were. Once it has loaded, the threads end and it goes in place.
  // The change holds what it needs by one reference, which a std::function keeps without a block
  // of its own: so nothing runs out of memory before the load, which names memory, and what a
  // listener throws is thrown on.
  _eTypeResult Initialize(IEngine& engine, const char* folder, int count) override {
    const struct {
      IEngine& engine;
      const char* folder;
      int count;
    } request{engine, folder, count};
    return static_cast<_eTypeResult>(ChangeEngine(Asker::EngineCall, [&request] {
      const Around locked = [](const std::function<int()>& call) { return WithVoiceLocked(call); };
      const Around threadsEnded = [](const std::function<int()>& call) {
        return WithThreadsEnded([&call](int) { return call(); });
      };
      return InitializeForTasks(request.engine, request.folder, request.count, locked,
                                threadsEnded);
    }));
  }

  _eTypeResult Finalize(IEngine& engine) override {
    return static_cast<_eTypeResult>(
        ChangeEngine(Asker::EngineCall, [&engine] { return EndThreadsAndVoice(engine); }));
  }

 private:
  IEngine engine_;
};

}  // namespace

IEngine& GlobalEngine() {
  static GlobalDoor door;
  return door.engine();
}

int ChangeEngine(Asker asker, const std::function<int()>& change) {
  const std::thread::id asking = std::this_thread::get_id();
  // Only the thread that made it can find itself named here.
  if (gChanger == asking) return Refusal(asker, gChangeAsker);
  if (gScheduler.insideTask()) return Refusal(asker, Asker::TaskCall);
  // A call that its callback or a listener interrupted still uses the voice, and a pull waits for
  // the thread that makes what it reads.
  if (InsideTheDoor(asking) || PullStream::ProducesHere()) {
    return Refusal(asker, Asker::EngineCall);
  }
  if (gVoiceLock.heldHere()) return Refusal(asker, Asker::TaskCall);
  const std::lock_guard lock(gChangeLock);
  const DoorClosed closed;
  // An IEngine operation that a callback or a listener interrupted, also outside the door.
  if (GlobalEngine().state().busy()) return Refusal(asker, Asker::EngineCall);
  const Changing changing(asker);
  return change();
}

DoorPass::DoorPass() {
  const std::thread::id user = std::this_thread::get_id();
  const bool goesInAtOnce = gChanger == user || gScheduler.insideTask() || gVoiceLock.heldHere() ||
                            PullStream::ProducesHere();
  std::unique_lock lock(gDoorLock);
  if (gDoorClosed && !goesInAtOnce && std::ranges::find(gInside, user) == gInside.end()) {
    gDoorOpened.wait(lock, [] { return !gDoorClosed; });
  }
  gInside.push_back(user);
}

DoorPass::~DoorPass() {
  const std::lock_guard lock(gDoorLock);
  gInside.erase(std::ranges::find(gInside, std::this_thread::get_id()));
  if (gInside.empty()) gDoorEmptied.notify_all();
}

HeldMutex& VoiceLock() { return gVoiceLock; }

bool FitsThePool(int count) { return count >= 1 && count <= SynthesizerPool::kMostSynthesizers; }

bool CanStartThreads(int count) {
  return FitsThePool(count) && !GlobalEngine().state().pool.empty();
}

TaskScheduler& Scheduler() { return gScheduler; }

int WithThreadsEnded(const std::function<int(int running)>& call, Waiting waiting) {
  const int running = std::exchange(gThreads, 0);
  gScheduler.Close(waiting);
  return call(running);
}

int StartThreadsOrNameMemory(int count, Waiting kept) {
  return Guard(kOutOfMemory, [=] { return StartThreads(count, kept); });
}

int RestartThreadsOrDrop(int running) {
  const int restarted = running > 0 ? StartThreadsOrNameMemory(running, Waiting::Keep) : kTaskOk;
  if (restarted != kTaskOk) gScheduler.Close();
  return restarted;
}

int EndThreadsAndVoice(IEngine& engine) {
  return WithThreadsEnded([&engine](int) {
    engine.state().TellFinalizeThen(engine, [&engine] {
      engine.state().CutPulledText();
      WithVoiceLocked([&engine] { engine.state().UnloadVoice(); });
    });
    return static_cast<int>(kResultOk);
  });
}

}  // namespace zuv
