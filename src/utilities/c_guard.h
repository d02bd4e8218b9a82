// The guard around every exported C call: no exception reaches the host.
#pragma once

#include <type_traits>

namespace zuv {

// Returns what `call` returns, or `failure` if it throws.
template <typename Call>
auto Guard(std::type_identity_t<std::invoke_result_t<Call>> failure, Call call) noexcept {
  try {
    return call();
  } catch (...) {
    return failure;
  }
}

// For calls that return nothing.
template <typename Call>
void Guard(Call call) noexcept {
  try {
    call();
  } catch (...) {
  }
}

}  // namespace zuv
