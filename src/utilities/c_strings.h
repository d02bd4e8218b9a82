// Strings on their way in and out of the C calls.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zuv {

// At most `count` bytes of a string, up to its terminator. Null is empty.
inline std::string_view ViewOfAtMost(const char* text, int64_t count) {
  return text && count > 0 ? std::string_view(text, strnlen(text, count)) : std::string_view();
}

// Writes `text` and a terminator to `out`, which may overlap it, and returns the length. Writes
// nothing and returns 0 if `out` is null.
inline uint32_t CopyOut(char* out, std::string_view text) {
  if (!out) return 0;
  if (!text.empty()) std::memmove(out, text.data(), text.size());
  out[text.size()] = '\0';
  return static_cast<uint32_t>(text.size());
}

// A copy for the host to release with free(); null when memory runs out.
inline char* NewCString(std::string_view text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  CopyOut(copy, text);
  return copy;
}

// -1, 0 or 1 for two pointers that are equal or of which one is null: null orders first.
inline int CompareAbsent(const void* a, const void* b) { return a == b ? 0 : a ? 1 : -1; }

}  // namespace zuv
