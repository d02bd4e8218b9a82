// The hash that seals a voice configuration and the mask over a question file. Both constants are
// part of those file formats.
#pragma once

#include <cstdint>
#include <span>

#include "utilities/byte_reader.h"

namespace zuv {

// Odd, so that no change to a single byte leaves the hash as it was.
inline constexpr uint32_t kHashMultiplier = 0x01000193;
inline constexpr uint8_t kQuestionFileMask = 0xA5;

// As Hash32. To hash several pieces, pass each result as the next seed.
constexpr uint32_t HashBytes(uint32_t seed, ByteSpan bytes) {
  for (const uint8_t byte : bytes) seed = seed * kHashMultiplier + byte;
  return seed;
}

// As XOR_MASK: masks plain bytes and unmasks masked ones.
constexpr void ToggleMask(std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) byte ^= kQuestionFileMask;
}

}  // namespace zuv
