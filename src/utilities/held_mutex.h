// A lock that can tell whether this thread holds it, so that a call that comes back into a stretch
// under it can be refused rather than wait for itself.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace zuv {

// Recursive: the holder may lock it again.
class HeldMutex {
 public:
  void lock() {
    mutex_.lock();
    if (depth_++ == 0) holder_ = std::this_thread::get_id();
  }
  void unlock() {
    if (--depth_ == 0) holder_ = std::thread::id();
    mutex_.unlock();
  }
  bool heldHere() const { return holder_ == std::this_thread::get_id(); }

 private:
  std::recursive_mutex mutex_;
  // Written only by the thread that holds mutex_, so a thread reads its own id only if it holds it.
  std::atomic<std::thread::id> holder_;
  int depth_ = 0;  // guarded by mutex_
};

// Runs `call` with `mutex` held.
template <typename Call>
auto WithLocked(HeldMutex& mutex, Call call) {
  const std::lock_guard lock(mutex);
  return call();
}

}  // namespace zuv
