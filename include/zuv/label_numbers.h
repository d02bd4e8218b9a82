/* The two number writers of the Cantonese labels, for hosts that build such labels themselves.
 * Each writes a decimal number and its terminating zero into `out`, which must hold 11 bytes, and
 * leaves `out` as it is when `present` is 0 or `out` is null. */
#ifndef ZUV_LABEL_NUMBERS_H
#define ZUV_LABEL_NUMBERS_H

#include <stdint.h>

#include "zuv/api.h"

#ifdef __cplusplus

/* `over` when `value` is above `limit`, else `base` + `value` (modulo 2^32). */
ZUV_API void GET_pszString(uint32_t present, uint32_t value, char* out, uint32_t limit,
                           uint32_t over, uint32_t base);

/* `value` + `base` (modulo 2^32), with its sign; a number that needs more than 10 characters
 * (-1000000000 and below) gives the empty text. */
ZUV_API void GET_pszString1(uint32_t present, int32_t value, char* out, int32_t base);

#endif

#endif
