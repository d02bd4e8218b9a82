/*
 * Runs the five groups of checks; a failed check is printed and counted, and the run goes on.
 */
#include <stdio.h>

#include "check.h"

static int failures;

void Check(bool holds, const char* condition, const char* file, int line) {
  if (holds) return;
  ++failures;
  fprintf(stderr, "%s:%d: %s\n", file, line, condition);
}

int main(void) {
  CheckStrings();
  CheckUnicode();
  CheckLocalesAndHangul();
  CheckFiles();
  CheckContainers();
  /* A plain count could wrap to 0 in the exit status. */
  return failures != 0;
}
