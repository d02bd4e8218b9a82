/* How zuv-speak says what went wrong: one line on the standard error, after the program's name,
 * and exit status 1. */
#ifndef ZUV_SPEAK_FAIL_H
#define ZUV_SPEAK_FAIL_H

#include <zuv/engine.h>

_Noreturn void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

/* Says the line, as Fail does, and goes on. */
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

/* Names the library's result and its number after `what`. */
_Noreturn void FailWith(_eTypeResult result, const char* what);

/* Fails unless what the program printed reached the standard output whole; `failed` tells that a
 * print already failed. */
void CheckPrinted(int failed);

#endif
