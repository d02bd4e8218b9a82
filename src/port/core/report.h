// Inside the port engine, a failure that has something to say is thrown as a std::string.
#pragma once

#include <cstdio>
#include <new>
#include <string>

#include "utilities/c_guard.h"

namespace zuv::port {

inline void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

// Whether a C call of the port engine on this thread has failed because memory ran out, since the
// watch began. The C calls can tell only a few results, and a caller in this library that must
// tell memory from a missing voice or a sentence that could not be spoken asks here. Watches do
// not nest: each starts afresh.
class MemoryWatch {
 public:
  MemoryWatch() { ranOut_ = false; }
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;

  bool ranOut() const { return ranOut_; }
  static void NoteRunningOut() { ranOut_ = true; }

 private:
  static inline thread_local bool ranOut_ = false;
};

// Guard(), which also prints such a message, and notes a lack of memory for MemoryWatch.
template <typename Call>
auto Reporting(std::invoke_result_t<Call> failure, Call call) noexcept {
  return Guard(failure, [&] {
    try {
      return call();
    } catch (const std::string& message) {
      PrintError(message);
      return failure;
    } catch (const std::bad_alloc&) {
      MemoryWatch::NoteRunningOut();
      return failure;
    }
  });
}

// For calls whose result is 0 unless they throw.
template <typename Call>
int StatusOf(int failure, Call call) noexcept {
  return Reporting(failure, [&] {
    call();
    return 0;
  });
}

// For calls that return nothing.
template <typename Call>
void Reporting(Call call) noexcept {
  StatusOf(0, call);
}

}  // namespace zuv::port
