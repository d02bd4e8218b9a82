// The 16-bit floats of compact pdf records, unpacked a record at a time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "utilities/simd.h"
#include "zuv/numeric.h"

namespace zuv {

class PackedFloats {
 public:
  PackedFloats() = default;
  // `info` has been through Set_WordToFloatInfo.
  PackedFloats(const _TypeWordToFloatInfo& info, Simd simd);

  float operator()(uint16_t word) const;
  // out[i] = (*this)(words[i]).
  void Unpack(std::span<const uint16_t> words, float* out) const;

 private:
  _TypeWordToFloatInfo info_{};
  std::array<uint32_t, std::size(_TypeWordToFloatInfo{}.exponents)> exponentBits_{};
  Simd simd_ = Simd::Plain;
};

}  // namespace zuv
