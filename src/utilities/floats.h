// The 16-bit floats of compact models, and a clamp and a reciprocal that stay finite.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "zuv/numeric.h"

namespace zuv {

// `x` held between the bounds; NaN gives the lower one.
inline float ClampNumber(float x, float lowest, float highest) {
  return std::min(std::max(lowest, x), highest);
}

// As WordToFloat. `info` has been through Set_WordToFloatInfo.
inline float UnpackFloat(const _TypeWordToFloatInfo& info, uint16_t word) {
  constexpr int kFloatMantissaBits = 23;
  const auto index = static_cast<uint8_t>((word & info.indexMask) >> (16 - info.indexBits));
  const uint32_t sign = (word & info.signMask) != 0 ? 0x80000000 : 0;
  const uint32_t mantissa = word & info.mantissaMask;
  return std::bit_cast<float>(sign | uint32_t{info.exponents[index]} << kFloatMantissaBits |
                              mantissa << (kFloatMantissaBits - info.mantissaBits));
}

// As Inverse.
constexpr float GuardedInverse(float x) {
  if (x >= 1e19f || x <= -1e19f) return 0;
  if (x > -1e-19f && x < 1e-19f) return x < 0 ? -1e38f : 1e38f;
  return 1 / x;
}

}  // namespace zuv
