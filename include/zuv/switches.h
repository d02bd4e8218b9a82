/* Process-wide switches and debug streams. Set them while no engine is at work. */
#ifndef ZUV_SWITCHES_H
#define ZUV_SWITCHES_H

#include <stdio.h>

#include "zuv/api.h"

ZUV_BEGIN_C

/* Unless it is 0, goes to the port engine with each sentence and makes its speech repeatable. */
extern ZUV_API uint32_t gCtrl_uRandomSeed;

/* Streams that the host opens and closes; null, as they start, for none. */

/* Gets the markup of each sentence for a port-engine voice. */
extern ZUV_API FILE* gXML_fp;
/* Gets a line of phones for each sentence while gCtrl_bGeneratePhonemeLabel is set. */
extern ZUV_API FILE* gPhonemeLabel_fp;

ZUV_END_C

#endif
