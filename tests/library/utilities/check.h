/* A C host that calls every utility function of libzuv.so. */
#pragma once

#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

#define CHECK(condition) Check(condition, #condition, __FILE__, __LINE__)
void Check(bool holds, const char* condition, const char* file, int line);

static inline bool Is(const char* text, const char* expected) {
  return text && strcmp(text, expected) == 0;
}

/* For a text that the caller owns. */
static inline bool Was(char* text, const char* expected) {
  const bool same = Is(text, expected);
  free(text);
  return same;
}

void CheckStrings(void);
void CheckUnicode(void);
void CheckLocalesAndHangul(void);
void CheckFiles(void);
void CheckContainers(void);
