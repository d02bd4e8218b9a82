// Decides which task runs when, and on which thread and synthesizer.
//
// One lock guards the queue and the record of who runs what. It is held only between tasks, never
// while one is spoken or a host's code runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/tasks/task.h"

namespace zuv {

class SynthesizerPool;

class TaskScheduler {
 public:
  using TaskPtr = std::shared_ptr<Task>;
  static constexpr size_t kMostWaiting = 3999;

  // What Close() does with the tasks that wait for a thread, and Open() with those left so.
  enum class Waiting { Drop, Keep };

  // Open() and Close() must not overlap each other, nor come from a callback.

  // Starts taking tasks, with `count` threads for the queued ones. Tasks that a Close() kept wait
  // for the new threads, or once these have started are dropped, as kTaskDropped. False if they
  // did not start, or if there would be no thread or no synthesizer; std::bad_alloc, with none
  // started, if memory ran out. The kept tasks then wait on, for a later Open() or Close().
  bool Open(SynthesizerPool& pool, int count, Waiting kept = Waiting::Drop);
  // Finishes the waiting tasks without audio, as kTaskDropped, or keeps them queued, and returns
  // when no task runs any more.
  void Close(Waiting waiting = Waiting::Drop);

  // Queues the task or, if it has a callback, runs it. Returns what StartTask does, but throws
  // std::bad_alloc, with nothing changed, if memory to start the task ran out.
  int Start(const TaskPtr& task);
  // Returns when the task has ended, or at once if it cannot end before this call does.
  void Stop(const TaskPtr& task);
  // Runs `fetch`, which waits for the task's audio, and returns what it returns; kTaskRefused at
  // once, with the task left as it was, if the task has a callback, since it has nothing to fetch,
  // or if the wait could never end. A task that a callback waits for is dropped when the threads
  // end, also if the others are kept.
  template <typename Call>
  int Fetch(Task& task, Call fetch) {
    const FetchMark mark(*this, task);
    return mark.refused ? kTaskRefused : fetch();
  }
  // Whether this thread is inside a task's callback.
  bool insideTask() const;

 private:
  using Lock = std::unique_lock<std::mutex>;

  // A thread inside Fetch() or Stop(), or a host's that waits for a synthesizer to run its task
  // on, in the account of who waits for whom. It lives on the waiting thread's stack, so that a
  // stop asks for no memory.
  struct Wait {
    enum class For { Audio, End, Synthesizer };
    For what;
    Task* task;
    std::thread::id thread = std::this_thread::get_id();
    Wait* next = nullptr;
    // While WouldWaitForEver() runs: whether this wait may never end.
    mutable bool standsStill = false;
  };

  // This thread's wait for the audio of `task`, for as long as it lives.
  struct FetchMark {
    FetchMark(TaskScheduler& scheduler, Task& task);
    FetchMark(const FetchMark&) = delete;
    FetchMark& operator=(const FetchMark&) = delete;
    ~FetchMark();
    TaskScheduler& scheduler;
    Wait wait;
    bool refused = false;
  };

  void Work();
  void DropWaiting();
  void Drop(const TaskPtr& task);
  void DropAwaitedByCallbacks();
  void DropFromQueue(Task* task);
  bool IsQueued(Task* task) const;
  bool RunsAny() const;
  int RunHere(Lock& lock, const TaskPtr& task, CDiphoneTTS* synthesizer);
  CDiphoneTTS* AwaitSynthesizer(Lock& lock, Task& task);
  bool RunsATask(std::thread::id thread = std::this_thread::get_id()) const;

  // Under the lock. Enters this thread's `wait` in the account, unless it would never end.
  bool BeginWait(Wait& wait);
  void EndWait(const Wait& wait);
  bool WouldWaitForEver(const Wait& wait) const;
  bool StandsStill(const Wait& wait) const;
  bool StandsStill(std::thread::id thread) const;
  bool AwaitsSynthesizer(std::thread::id thread) const;

  mutable std::mutex lock_;
  std::condition_variable hasWork_;  // for the threads
  std::condition_variable changed_;  // for hosts: a task has ended or was stopped
  SynthesizerPool* pool_ = nullptr;  // null while closed
  std::deque<TaskPtr> queue_;
  // Every task that is under way, with the thread that has it; no thread while it is queued.
  std::map<Task*, std::thread::id> started_;
  // The threads that wait in Fetch() or Stop(), newest first.
  Wait* waits_ = nullptr;
  // Hosts that wait for a synthesizer go before the queue, which may be thousands long.
  size_t waitingHosts_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace zuv
