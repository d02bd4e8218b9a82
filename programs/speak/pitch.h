/* --pitch: the pitch that a listener hears. A parametric voice measures its own on the text. */
#ifndef ZUV_SPEAK_PITCH_H
#define ZUV_SPEAK_PITCH_H

#include "options.h"

/* Fails unless a port-engine `voice` reaches the pitch asked for; one of the other kind is checked
 * once it is loaded. */
void CheckPortPitch(const Options* options, const char* voice);

/* Moves the pitch of a loaded parametric voice, measured on the start of `text`. */
void SetParametricPitch(const Options* options, const char* voice, const char* text);

#endif
