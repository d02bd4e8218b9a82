/* Process-wide records that the Chinese language classes once shared between their steps. The
 * classes of this library keep that state in each front end, so that several may analyse at once:
 * their steps never read or write these. Only CHKCantonese::Get_Break_Mo, which a host calls,
 * writes v_SPBTrue and v_SPBFalse. */
#ifndef ZUV_LANGUAGE_GLOBALS_H
#define ZUV_LANGUAGE_GLOBALS_H

#include <stdbool.h>
#include <stdint.h>

#include "zuv/api.h"

ZUV_BEGIN_C

/* The prosodic words of a Mandarin sentence as syllable counts, ended by 0. */
extern ZUV_API unsigned char pRhymeSentence[1024];
/* Whether label positions follow the prosodic words; true at load time. */
extern ZUV_API bool bRhymeValide;
/* The phrase-break features of a Taiwanese Mandarin word: texts or numbers. */
extern ZUV_API uint64_t Features_break[40];
/* The sums of the last CHKCantonese::Get_Break_Mo: with and without a break. */
extern ZUV_API float v_SPBTrue;
extern ZUV_API float v_SPBFalse;

ZUV_END_C

#endif
