#include "engine/tasks/scheduler.h"

#include <algorithm>

#include "bridge/synthesizer_pool.h"

namespace zuv {

bool TaskScheduler::Open(SynthesizerPool& pool, int count, Waiting kept) {
  Close(Waiting::Keep);
  // Without a thread, or a synthesizer for it, a queued task would wait for ever.
  if (count < 1 || pool.empty()) return false;
  try {
    const Lock lock(lock_);
    pool_ = &pool;
    // A thread beyond the number of synthesizers would never have work.
    for (int i = 0; i < std::min(count, SynthesizerPool::kMostSynthesizers); ++i) {
      threads_.emplace_back(&TaskScheduler::Work, this);
    }
    // The threads take nothing before the lock is released.
    if (kept == Waiting::Drop) DropWaiting();
    return true;
  } catch (const std::bad_alloc&) {
    Close(Waiting::Keep);
    throw;
  } catch (...) {
    Close(Waiting::Keep);
    return false;
  }
}

void TaskScheduler::Close(Waiting waiting) {
  Lock lock(lock_);
  pool_ = nullptr;
  if (waiting == Waiting::Drop) DropWaiting();
  // Their callbacks, which the end waits for, would wait for them.
  DropAwaitedByCallbacks();
  for (const auto& [task, thread] : started_) {
    if (thread != std::thread::id()) task->tunnel().Abandon();
  }
  hasWork_.notify_all();
  changed_.notify_all();
  changed_.wait(lock, [this] { return !RunsAny(); });
  std::vector<std::thread> threads = std::exchange(threads_, {});
  lock.unlock();
  for (std::thread& thread : threads) thread.join();
}

// Under the lock. A new deque would take memory, which an end must not need.
void TaskScheduler::DropWaiting() {
  for (const TaskPtr& task : queue_) Drop(task);
  queue_.clear();
}

// Under the lock, for a task in the queue.
void TaskScheduler::Drop(const TaskPtr& task) {
  task->Conclude(kTaskDropped);
  task->tunnel().Finish();
  started_.erase(task.get());
}

void TaskScheduler::DropAwaitedByCallbacks() {
  std::erase_if(queue_, [this](const TaskPtr& task) {
    const bool awaited = std::ranges::any_of(
        fetching_, [&](const auto& fetcher) { return fetcher.second == task.get(); });
    if (awaited) Drop(task);
    return awaited;
  });
}

bool TaskScheduler::IsQueued(Task* task) const {
  const auto entry = started_.find(task);
  return entry != started_.end() && entry->second == std::thread::id();
}

// Whether any thread, ours or a host's, is speaking a task: the queued ones have no thread yet.
bool TaskScheduler::RunsAny() const {
  return std::ranges::any_of(started_,
                             [](const auto& entry) { return entry.second != std::thread::id(); });
}

int TaskScheduler::Start(const TaskPtr& task) {
  TaskRequest request = task->WithRequest([](const TaskRequest& set) { return set; });
  const bool runsHere = request.callback != nullptr;
  // Made before anything changes, so that a refused allocation leaves nothing half started.
  std::map<Task*, std::thread::id> entry{{task.get(), {}}};
  Lock lock(lock_);
  if (Task::CapacityFor(request) == 0 || started_.contains(task.get())) return kTaskRefused;
  if (!pool_) return kTaskNoSynthesizer;
  if (!runsHere) {
    if (queue_.size() >= kMostWaiting) return kTaskQueueFull;
    queue_.push_back(task);
    started_.merge(entry);
    task->Prepare(std::move(request));
    hasWork_.notify_one();
    return kTaskOk;
  }

  // Inside a callback, waiting might mean waiting for the synthesizer that this thread holds.
  const bool mayWait = !RunsATask();
  CDiphoneTTS* const free = pool_->GetISynthesizer();
  if (!free && !mayWait) return kTaskQueueFull;
  entry.begin()->second = std::this_thread::get_id();
  started_.merge(entry);
  task->Prepare(std::move(request));
  return RunHere(lock, task, free ? free : AwaitSynthesizer(lock, *task));
}

void TaskScheduler::Stop(const TaskPtr& task) {
  Lock lock(lock_);
  const auto entry = started_.find(task.get());
  if (entry == started_.end()) return;
  task->Stop();
  if (entry->second == std::thread::id()) {
    std::erase(queue_, task);
    started_.erase(entry);
    task->tunnel().Finish();
  } else if (!WaitsForThisThread(task.get())) {
    changed_.notify_all();
    awaited_[std::this_thread::get_id()] = task.get();
    // If it is no longer stopped, it has ended and was started anew.
    changed_.wait(lock, [&] { return !started_.contains(task.get()) || !task->stopped(); });
    awaited_.erase(std::this_thread::get_id());
  }
}

TaskScheduler::FetchMark::FetchMark(TaskScheduler& scheduler, Task& task) : scheduler(scheduler) {
  const Lock lock(scheduler.lock_);
  if (!scheduler.RunsATask()) return;
  refused = scheduler.WouldWaitForEver(&task);
  if (refused) return;
  scheduler.fetching_[std::this_thread::get_id()] = &task;
  marked = true;
}

TaskScheduler::FetchMark::~FetchMark() {
  if (!marked) return;
  const Lock lock(scheduler.lock_);
  scheduler.fetching_.erase(std::this_thread::get_id());
}

// Each running task holds a synthesizer. Those held by tasks that will not end are the ones of
// this thread and of callbacks that wait for queued tasks.
bool TaskScheduler::WouldWaitForEver(Task* task) const {
  if (!IsQueued(task)) return false;
  if (!pool_) return true;  // the threads end, and wait for this one
  if (CDiphoneTTS* const free = pool_->GetISynthesizer()) {
    free->freeInPool = true;
    return false;
  }
  const auto heldForEver = std::ranges::count_if(started_, [this](const auto& entry) {
    if (entry.second == std::this_thread::get_id()) return true;
    const auto fetcher = fetching_.find(entry.second);
    return fetcher != fetching_.end() && IsQueued(fetcher->second);
  });
  return static_cast<size_t>(heldForEver) >= pool_->size();
}

bool TaskScheduler::insideTask() const {
  const Lock lock(lock_);
  return RunsATask();
}

void TaskScheduler::Work() {
  Lock lock(lock_);
  while (pool_) {
    const bool wanted = !queue_.empty() && waitingHosts_ == 0;
    CDiphoneTTS* const synthesizer = wanted ? pool_->GetISynthesizer() : nullptr;
    if (!synthesizer && !(wanted && pool_->empty())) {
      hasWork_.wait(lock);
      continue;
    }
    const TaskPtr task = std::move(queue_.front());
    queue_.pop_front();
    started_[task.get()] = std::this_thread::get_id();
    RunHere(lock, task, synthesizer);
  }
}

// Runs a task that this thread has claimed, with the lock released meanwhile.
int TaskScheduler::RunHere(Lock& lock, const TaskPtr& task, CDiphoneTTS* synthesizer) {
  const bool calledOff = !synthesizer && task->stopped();
  lock.unlock();
  const int result = calledOff ? kTaskOk : task->Run(synthesizer);
  task->Conclude(result);
  if (task->hasCallback()) {
    task->tunnel().Finish();
    task->SendLastCallback();
  }
  lock.lock();
  // Under the lock, so that a host that sees the end can start the task again at once.
  task->tunnel().Finish();
  started_.erase(task.get());
  if (synthesizer) synthesizer->freeInPool = true;
  changed_.notify_all();
  if (!queue_.empty()) hasWork_.notify_one();
  return result;
}

// Null if the task is stopped or the scheduler closes first.
CDiphoneTTS* TaskScheduler::AwaitSynthesizer(Lock& lock, const Task& task) {
  CDiphoneTTS* synthesizer = nullptr;
  ++waitingHosts_;
  changed_.wait(lock, [&] {
    return !pool_ || pool_->empty() || task.stopped() || (synthesizer = pool_->GetISynthesizer());
  });
  --waitingHosts_;
  hasWork_.notify_all();
  return synthesizer;
}

// Whether this thread runs the task, or runs one whose end the task's callback is waiting for.
bool TaskScheduler::WaitsForThisThread(Task* task) const {
  for (size_t links = 0; links <= awaited_.size(); ++links) {
    const auto runner = started_.find(task);
    if (runner == started_.end()) return false;
    if (runner->second == std::this_thread::get_id()) return true;
    const auto next = awaited_.find(runner->second);
    if (next == awaited_.end()) return false;
    task = next->second;
  }
  return false;
}

bool TaskScheduler::RunsATask() const {
  return std::ranges::any_of(
      started_, [](const auto& entry) { return entry.second == std::this_thread::get_id(); });
}

}  // namespace zuv
