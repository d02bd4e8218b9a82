// The windows that turn a trajectory into the static, delta and acceleration values of its pdfs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv {

// Laid out as it is stored.
struct _T_WINDOW {
  static constexpr size_t kCount = 3;
  static constexpr int kWidest = 2;

  int32_t halfWidth = 1;
  std::array<int32_t, kCount> left = {0, -1, -1};
  std::array<int32_t, kCount> right = {0, 1, 1};
  std::array<std::array<float, 2 * kWidest + 1>, kCount> rows = {{
      {0, 0, 1, 0, 0},
      {0, -0.5f, 0, 0.5f, 0},
      {0, 1, -2, 1, 0},
  }};

  // The weight of the frame `offset` frames after the centre.
  constexpr float at(size_t window, int offset) const {
    return offset >= left[window] && offset <= right[window] ? rows[window][offset + kWidest] : 0;
  }
};

// Every voice has these for all three parameter streams; the copies in its cfg are not read.
inline constexpr _T_WINDOW kStaticWindows;

}  // namespace zuv
