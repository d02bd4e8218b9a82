// A bounded wait for a call that might wait for itself.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>

namespace zuv::test {

// Far longer than any call of the tests takes, even under a sanitizer.
constexpr int kSecondsToReturn = 20;

// Runs `call`, or ends the test program if it has not returned within `seconds`: a thread that
// waits for itself cannot be joined.
inline void ReturnsWithin(int seconds, const std::string& what, const std::function<void()>& call) {
  std::packaged_task<void()> job(call);
  std::future<void> done = job.get_future();
  std::thread runner(std::move(job));
  if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::timeout) {
    std::fprintf(stderr, "%s did not return within %d s\n", what.c_str(), seconds);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  done.get();
}

}  // namespace zuv::test
