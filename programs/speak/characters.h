/* Whole UTF-8 characters in byte strings. */
#ifndef ZUV_SPEAK_CHARACTERS_H
#define ZUV_SPEAK_CHARACTERS_H

#include <stddef.h>

/* The length of the longest start of `text` that holds at most `most` bytes and ends at a whole
 * character. */
size_t WholeCharacters(const char* text, size_t most);

/* The bytes of the character that begins at `lead`: it and the continuation bytes after it. */
int CharacterLength(const char* lead);

#endif
