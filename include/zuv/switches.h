/* Process-wide switches and debug streams. Set them while no engine is at work. */
#ifndef ZUV_SWITCHES_H
#define ZUV_SWITCHES_H

#include <stdio.h>

#include "zuv/api.h"

ZUV_BEGIN_C

/* Unless it is 0, goes to the port engine with each sentence and makes its speech repeatable. */
extern ZUV_API uint32_t gCtrl_uRandomSeed;

/* Unless it is 0, the front end takes all that is left of a plain text or of an SSML paragraph as
   one sentence. A language with a sentence break wholly of its own keeps that for plain text. */
extern ZUV_API int gOption_bDoNotILanguageUtteranceBreak;
/* Unless it is 0, the words of each sentence are written to gWordLabel_fp. */
extern ZUV_API int gCtrl_bGenerateWordLabel;
/* Unless it is 0, the front end writes phones to gPhonemeLabel_fp in place of labels or markup. */
extern ZUV_API int gCtrl_bGeneratePhonemeLabel;

/* 1 at load. While it is 0, the Italian front end of parametric voices decides the undecided
   phrase breaks with its trees. */
extern ZUV_API int gCtrl_bEnabled_PhraseBreak;

/* Unless it is 0, a port-engine voice starts only its front end, and makes no audio. Unlike the
   others it may be set by ENGINE_LoadOnlyFrontEnd while engines are at work. */
extern ZUV_API int gCtrl_bDoNotLoadUnitDB;

/* If set, the part-of-speech tagger writes its progress to the standard error stream. */
extern ZUV_API bool metagger_logging;

/* Streams that the host opens and closes; null, as they start, for none. */

/* Gets the markup of each sentence for a port-engine voice. */
extern ZUV_API FILE* gXML_fp;
/* Gets a line of phones for each sentence while gCtrl_bGeneratePhonemeLabel is set. */
extern ZUV_API FILE* gPhonemeLabel_fp;
/* Gets a line of words for each sentence while gCtrl_bGenerateWordLabel is set. */
extern ZUV_API FILE* gWordLabel_fp;

ZUV_END_C

#endif
