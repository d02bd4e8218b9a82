/* The arithmetic of the voice files: their hash, their byte mask and their 16-bit floats. */
#ifndef ZUV_NUMERIC_H
#define ZUV_NUMERIC_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* How one block of a compact model packs a float into 16 bits: from the top, an index into
 * `exponents`, the sign, and the leading bits of the mantissa. */
typedef struct _TypeWordToFloatInfo {
  uint16_t indexMask;
  uint16_t signMask;
  uint16_t mantissaMask;
  uint8_t indexBits;
  uint8_t mantissaBits;
  uint8_t storedExponentCount; /* as in the file, where 0 stands for 256 */
  uint32_t exponentCount;      /* set by whoever reads the file */
  uint8_t exponents[256];      /* biased, as in IEEE single precision */
} _TypeWordToFloatInfo;

/* Fills the masks and bit counts from storedExponentCount. */
ZUV_API void Set_WordToFloatInfo(_TypeWordToFloatInfo* info);

/* Unpacks `word` into `*value`. */
ZUV_API void WordToFloat(const _TypeWordToFloatInfo* info, uint16_t word, float* value);

/* 1 / x, except that it is 0 from a magnitude of 1e19 up and +-1e38 below a magnitude of 1e-19. */
ZUV_API float Inverse(float x);

/* The hash of a voice configuration, continued from `seed` over `count` bytes. */
ZUV_API uint32_t Hash32(uint32_t seed, const void* bytes, int count);

/* Masks or unmasks the bytes of a question file in place. */
ZUV_API void XOR_MASK(void* bytes, uint32_t count);

ZUV_END_C

#endif
