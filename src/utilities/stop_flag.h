// A request to stop, which long loops look at between their steps.
#pragma once

#include <atomic>

namespace zuv {

// Never raised unless it watches a flag.
class StopFlag {
 public:
  StopFlag() = default;
  explicit StopFlag(const std::atomic<bool>* flag) : flag_(flag) {}

  bool raised() const { return flag_ && flag_->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* flag_ = nullptr;
};

}  // namespace zuv
