/*
 * Finds character boundaries by the top two bits of each byte, without checking that the UTF-8 is
 * valid.
 */
#include "characters.h"

#include <string.h>

enum { kLongestCharacter = 4 }; /* bytes of one character in UTF-8 */

static int IsContinuation(char byte) { return ((unsigned char)byte & 0xC0) == 0x80; }

size_t WholeCharacters(const char* text, size_t most) {
  size_t length = strlen(text);
  if (length <= most) return length;
  /* For "aé" and 2, text[2] is a continuation byte, so 1 remains. */
  length = most;
  while (length > 0 && IsContinuation(text[length])) --length;
  return length;
}

int CharacterLength(const char* lead) {
  int length = 1;
  while (length < kLongestCharacter && IsContinuation(lead[length])) ++length;
  return length;
}
