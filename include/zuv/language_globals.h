/* Process-wide records that the Chinese language classes once shared between their steps. The
 * classes of this library keep that state in each front end, so that several may analyse at once:
 * these stay as they are at load time and are never written or read by the library. */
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
/* The sums of the Cantonese break scores. */
extern ZUV_API float v_SPBTrue;
extern ZUV_API float v_SPBFalse;

ZUV_END_C

#endif
