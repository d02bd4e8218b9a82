/* Speech into where -o points, or the standard output: a WAV, or bare samples with --raw. */
#ifndef ZUV_SPEAK_OUTPUT_H
#define ZUV_SPEAK_OUTPUT_H

#include "options.h"
#include "target.h"

/* Speaks `text` with the loaded voice into `target`, which Locate gave, or fails. */
void Speak(const Options* options, const Target* target, const char* text);

#endif
