// Conversions from float that are defined for every value. "Qn" means n fraction bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "utilities/floats.h"

namespace zuv {

// x * 2^fractionBits, truncated toward zero and saturated; NaN gives 0.
template <typename Integer = int32_t>
Integer ToFixed(float x, int fractionBits) {
  using Limits = std::numeric_limits<Integer>;
  constexpr float kLimit = -static_cast<float>(Limits::min());
  const float scaled = x * static_cast<float>(int64_t{1} << fractionBits);
  if (scaled >= kLimit) return Limits::max();
  if (scaled > -kLimit) return static_cast<Integer>(scaled);
  return scaled < 0 ? Limits::min() : 0;
}

}  // namespace zuv
