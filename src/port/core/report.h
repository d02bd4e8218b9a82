// Inside the port engine, a failure that has something to say is thrown as a std::string.
#pragma once

#include <cstdio>
#include <string>

#include "utilities/c_guard.h"

namespace zuv::port {

inline void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

// Guard(), which also prints such a message.
template <typename Call>
auto Reporting(std::invoke_result_t<Call> failure, Call call) noexcept {
  return Guard(failure, [&] {
    try {
      return call();
    } catch (const std::string& message) {
      PrintError(message);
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

}  // namespace zuv::port
