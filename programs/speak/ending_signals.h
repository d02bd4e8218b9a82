/* The signals whose default action ends the program. While a new file made beside the output is
 * there, each of them that is at its default removes that file first and then ends the program as
 * it would have, so that the exit status still tells the signal; so does an exit. Blocked, they
 * wait: once the audio is in place they stay blocked to the end, so that the exit status tells
 * what the file holds. One that the caller ignores stays ignored, as under nohup, and one that
 * already has a handler (a sanitizer's, say) keeps it. */
#ifndef ZUV_SPEAK_ENDING_SIGNALS_H
#define ZUV_SPEAK_ENDING_SIGNALS_H

#include <signal.h>

/* Catches the ending signals that are at their default; once, however often it is called. */
void CatchEndingSignals(void);

/* Blocks the caught signals and returns the mask that was set before. */
sigset_t BlockEndingSignals(void);

void Unblock(const sigset_t* before);

/* Names the file `name` in the folder open as `folder` as the one that the signals and exit
 * remove, in place of any named before; call it with the signals blocked. The name is copied. */
void RemoveAtEnd(int folder, const char* name);

/* Leaves the file last named where it is. */
void KeepAtEnd(void);

#endif
