/*
 * Hands samples from producer to consumer under one mutex: Append sleeps while the queue is full,
 * Fetch until enough is queued or the producer has finished. Prepare must come first, as the
 * capacity starts at 0.
 */
#include "bridge/audio_tunnel.h"

#include <algorithm>
#include <utility>

namespace zuv {

void SAudioTunnel::Prepare(size_t capacity) {
  const std::lock_guard lock(lock_);
  queued_ = std::vector<int16_t>();
  capacity_ = capacity / sizeof(int16_t);
  state_ = State::Open;
  abandoned_ = false;
}

bool SAudioTunnel::Append(std::span<const int16_t> samples) {
  while (!samples.empty()) {
    std::unique_lock lock(lock_);
    hasRoom_.wait(lock, [this] { return queued_.size() < capacity_ || abandoned_; });
    // Zero only when the queue is full and abandoned; with room left, an abandoned tunnel still
    // takes samples.
    const size_t count = std::min(samples.size(), capacity_ - queued_.size());
    if (count == 0) return false;
    queued_.insert(queued_.end(), samples.begin(), samples.begin() + count);
    samples = samples.subspan(count);
    lock.unlock();
    hasData_.notify_all();
  }
  return true;
}

void SAudioTunnel::Finish() {
  const std::lock_guard lock(lock_);
  state_ = State::Finished;
  hasData_.notify_all();
}

void SAudioTunnel::Abandon() {
  const std::lock_guard lock(lock_);
  abandoned_ = true;
  hasRoom_.notify_all();
}

SAudioTunnel::Delivery SAudioTunnel::Fetch(size_t least) {
  std::unique_lock lock(lock_);
  const auto ready = [&] {
    // Full counts as ready, or a `least` above the capacity would leave both threads waiting.
    return state_ != State::Open || queued_.size() * sizeof(int16_t) >= least ||
           queued_.size() == capacity_;
  };
  const bool waits = !ready();
  hasData_.wait(lock, ready);
  // The lock is held until the queue is emptied, so the woken producer finds room.
  hasRoom_.notify_all();
  return {std::exchange(queued_, {}), state_ != State::Open, waits};
}

bool SAudioTunnel::finished() const {
  const std::lock_guard lock(lock_);
  return state_ == State::Finished;
}

}  // namespace zuv
