/* Which voice speaks: the voices of a folder, the one chosen, and where its files lie. */
#ifndef ZUV_SPEAK_VOICE_H
#define ZUV_SPEAK_VOICE_H

#include <limits.h>
#include <stddef.h>
#include <stdio.h>

#include "options.h"

enum { kMostVoices = 256 };

typedef struct {
  char locale[8];
  char voice[4];
} VoiceName;

/* What a voice reaches of --rate or --pitch, in percent. */
typedef struct {
  int least, most;
} Reach;

/* The installed demo voices beside the program, or else the build tree's. */
const char* DefaultRoot(void);

/* The voices in `root` that the library can load, sorted and each once. */
size_t ListVoices(const char* root, VoiceName* voices);

/* 0, or -1 with errno set when a line could not be written. */
int PrintVoices(FILE* stream, const VoiceName* voices, size_t count);

/* The voice of the options, or the locale's first in the folder; fails if there is none. */
const char* ChooseVoice(const Options* options);

/* Selects `voice` for ENGINE_Initialize, or fails. */
void SelectVoice(const Options* options, const char* voice);

/* Whether `voice` is one of the parametric synthesizer's (f00) rather than the port engine's. */
int IsParametric(const char* voice);

/* The voice's cfg and language data, in the first layout of the folder that has both. */
int FindFrontEndFiles(const char* root, const char* locale, const char* voice, char cfg[PATH_MAX],
                      char lng[PATH_MAX]);

#endif
