// The shape of the generated tables that give a 16-bit value to a code point in constant time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zuv {

// Code points are grouped in pages of 256, and equal pages are stored once.
template <size_t kPageCount, size_t kStoredPages>
struct PagedTable {
  uint8_t storedPageOf[kPageCount];
  uint16_t pages[kStoredPages][256];

  // 0 for a code point without a value.
  constexpr uint16_t operator[](char32_t codePoint) const {
    const size_t page = codePoint / 256;
    return page < kPageCount ? pages[storedPageOf[page]][codePoint % 256] : 0;
  }
};

}  // namespace zuv
