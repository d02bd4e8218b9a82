/* Process-wide records in which the Chinese language classes show the state of their last sentence.
 * The classes compute with state of their own in each front end, so that several may analyse at
 * once, and only write these after the step that makes each one; they never read them back. The
 * records therefore belong to the last sentence of any engine: read them only while no other front
 * end of these classes analyses. */
#ifndef ZUV_LANGUAGE_GLOBALS_H
#define ZUV_LANGUAGE_GLOBALS_H

#include <stdbool.h>
#include <stdint.h>

#include "zuv/api.h"

ZUV_BEGIN_C

/* The prosodic words of the last Mandarin sentence as syllable counts, ended by 0; written after
 * its prosodic words are found. */
extern ZUV_API unsigned char pRhymeSentence[1024];
/* Whether the last Mandarin sentence's labels followed its prosodic words to the end (false once a
 * Latin word turns them to positions in the word); true at load time. */
extern ZUV_API bool bRhymeValide;
/* The phrase-break features of the last Taiwanese Mandarin sentence, as they are after its last
 * word: texts (pointers to copies that last until the next such sentence) or numbers. */
extern ZUV_API uint64_t Features_break[40];
/* The sums of the last CHKCantonese::Get_Break_Mo: with and without a break. */
extern ZUV_API float v_SPBTrue;
extern ZUV_API float v_SPBFalse;

ZUV_END_C

#endif
