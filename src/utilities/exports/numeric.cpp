/*
 * Offers packed floats, a guarded inverse, hashing and masking on raw memory. Set_WordToFloatInfo
 * must fill in the layout before WordToFloat can use it.
 */
#include "zuv/numeric.h"

#include <bit>

#include "utilities/floats.h"
#include "utilities/hash.h"

void Set_WordToFloatInfo(_TypeWordToFloatInfo* info) {
  if (!info) return;
  // The bit length of the count itself, so four exponents take three bits: the files are packed so.
  info->indexBits = info->storedExponentCount == 0 ? 8 : std::bit_width(info->storedExponentCount);
  // The sign takes the remaining bit of the 16. With 4 exponents there are 3 index bits and 12
  // mantissa bits, so the sign mask is 0x1000 and the mantissa mask 0x0FFF.
  info->mantissaBits = 15 - info->indexBits;
  info->signMask = 1 << info->mantissaBits;
  info->mantissaMask = info->signMask - 1;
  info->indexMask = ~(info->signMask | info->mantissaMask);
}

void WordToFloat(const _TypeWordToFloatInfo* info, uint16_t word, float* value) {
  if (info && value) *value = zuv::UnpackFloat(*info, word);
}

float Inverse(float x) { return zuv::GuardedInverse(x); }

uint32_t Hash32(uint32_t seed, const void* bytes, int count) {
  if (!bytes || count <= 0) return seed;
  return zuv::HashBytes(seed, {static_cast<const uint8_t*>(bytes), static_cast<size_t>(count)});
}

void XOR_MASK(void* bytes, uint32_t count) {
  if (bytes) zuv::ToggleMask({static_cast<uint8_t*>(bytes), count});
}
