/* --rate: the speaking rate that a listener hears, as each kind of voice's controls give it. */
#ifndef ZUV_SPEAK_PACE_H
#define ZUV_SPEAK_PACE_H

#include "options.h"

/* Fails unless `voice` reaches the rate asked for; it need not be loaded. */
void CheckRate(const Options* options, const char* voice);

/* Sets the rate of the loaded `voice`. A port-engine voice takes its pitch in the same call. */
void SetRate(const Options* options, const char* voice);

#endif
