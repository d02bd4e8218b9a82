/*
 * Prints messages on the standard error; the fatal ones end in exit, not abort, so that handlers
 * set with atexit still run.
 */
#define _GNU_SOURCE
#include "fail.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <zuv/result_names.h>

static void Say(const char* format, va_list arguments) {
  fputs("zuv-speak: ", stderr);
  vfprintf(stderr, format, arguments);
  fputc('\n', stderr);
}

void Warn(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Say(format, arguments);
  va_end(arguments);
}

_Noreturn void Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Say(format, arguments);
  va_end(arguments);
  exit(EXIT_FAILURE);
}

_Noreturn void FailWith(_eTypeResult result, const char* what) {
  Fail("%s: %s (%u)", what, ZuvResultName(result), (unsigned)result);
}

/* Buffered output may fail only at the flush, which is skipped after an earlier failure so that it
   cannot change errno. */
void CheckPrinted(int failed) {
  if (failed || fflush(stdout) != 0) Fail("cannot write the standard output: %s", strerror(errno));
}
