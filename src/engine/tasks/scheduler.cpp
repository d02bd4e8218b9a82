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
    if (thread != std::thread::id()) task->CutWhenFull();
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
  for (const Wait* wait = waits_; wait; wait = wait->next) {
    if (wait->what == Wait::For::Audio && RunsATask(wait->thread)) DropFromQueue(wait->task);
  }
}

// Under the lock; nothing if the task is not queued.
void TaskScheduler::DropFromQueue(Task* task) {
  const auto queued = std::ranges::find(queue_, task, &TaskPtr::get);
  if (queued == queue_.end()) return;
  Drop(*queued);
  queue_.erase(queued);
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
  changed_.notify_all();  // for a host that waits for a synthesizer to run it
  if (entry->second == std::thread::id()) {
    std::erase(queue_, task);
    started_.erase(entry);
    task->tunnel().Finish();
  } else if (Wait wait{Wait::For::End, task.get()}; BeginWait(wait)) {
    // If it is no longer stopped, it has ended and was started anew.
    changed_.wait(lock, [&] { return !started_.contains(task.get()) || !task->stopped(); });
    EndWait(wait);
  }
}

TaskScheduler::FetchMark::FetchMark(TaskScheduler& scheduler, Task& task)
    : scheduler(scheduler), wait{Wait::For::Audio, &task} {
  const Lock lock(scheduler.lock_);
  const bool calledBack =
      task.hasCallback() || task.WithRequest([](const TaskRequest& set) { return set.callback; });
  // While the threads end, which waits for this thread's task, as if it had waited before.
  if (!calledBack && !scheduler.pool_ && scheduler.RunsATask()) scheduler.DropFromQueue(&task);
  refused = calledBack || !scheduler.BeginWait(wait);
}

TaskScheduler::FetchMark::~FetchMark() {
  if (refused) return;
  const Lock lock(scheduler.lock_);
  scheduler.EndWait(wait);
}

bool TaskScheduler::BeginWait(Wait& wait) {
  wait.next = std::exchange(waits_, &wait);
  if (!WouldWaitForEver(wait)) return true;
  EndWait(wait);
  return false;
}

void TaskScheduler::EndWait(const Wait& wait) {
  Wait** link = &waits_;
  while (*link != &wait) link = &(*link)->next;
  *link = wait.next;
}

// Whether `wait`, the newest, could never end. The threads that may stand still for ever are, at
// first, all that wait; then each is let go that waits for a thread that is not among them, until
// none is left to let go.
bool TaskScheduler::WouldWaitForEver(const Wait& wait) const {
  for (const Wait* each = waits_; each; each = each->next) each->standsStill = true;
  for (bool letGo = true; letGo;) {
    letGo = false;
    for (const Wait* each = waits_; each; each = each->next) {
      if (!each->standsStill || StandsStill(*each)) continue;
      each->standsStill = false;
      letGo = true;
    }
  }
  return wait.standsStill;
}

// A stop waits for the thread that runs the task. A fetch waits for nothing while the task runs,
// since a task that is fetched has no callback to wait in; while it is queued, for any thread that
// holds a synthesizer to give it up or, while the threads end, for all of them to.
bool TaskScheduler::StandsStill(const Wait& wait) const {
  // A host that waits for a synthesizer holds none, and its stop lets it go.
  if (wait.what == Wait::For::Synthesizer) return false;
  const auto runner = started_.find(wait.task);
  if (runner == started_.end()) return false;
  const bool queued = runner->second == std::thread::id();
  if (wait.what == Wait::For::End) return !queued && StandsStill(runner->second);
  if (!queued) return false;
  size_t holders = 0, standingStill = 0;
  for (const auto& [task, thread] : started_) {
    if (thread == std::thread::id() || AwaitsSynthesizer(thread)) continue;
    ++holders;
    standingStill += StandsStill(thread);
  }
  if (!pool_) return standingStill > 0;
  if (pool_->empty()) return false;  // a thread takes it, to tell that there is no synthesizer
  if (CDiphoneTTS* const free = pool_->GetISynthesizer()) {
    free->freeInPool = true;
    return false;
  }
  return standingStill == holders;
}

bool TaskScheduler::StandsStill(std::thread::id thread) const {
  for (const Wait* wait = waits_; wait; wait = wait->next) {
    if (wait->thread == thread && wait->standsStill) return true;
  }
  return false;
}

bool TaskScheduler::AwaitsSynthesizer(std::thread::id thread) const {
  for (const Wait* wait = waits_; wait; wait = wait->next) {
    if (wait->thread == thread && wait->what == Wait::For::Synthesizer) return true;
  }
  return false;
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
CDiphoneTTS* TaskScheduler::AwaitSynthesizer(Lock& lock, Task& task) {
  CDiphoneTTS* synthesizer = nullptr;
  Wait wait{Wait::For::Synthesizer, &task};
  wait.next = std::exchange(waits_, &wait);
  ++waitingHosts_;
  changed_.wait(lock, [&] {
    return !pool_ || pool_->empty() || task.stopped() || (synthesizer = pool_->GetISynthesizer());
  });
  --waitingHosts_;
  EndWait(wait);
  hasWork_.notify_all();
  return synthesizer;
}

bool TaskScheduler::RunsATask(std::thread::id thread) const {
  return std::ranges::any_of(started_,
                             [thread](const auto& entry) { return entry.second == thread; });
}

}  // namespace zuv
