/* Byte strings and decimal numbers.
 *
 * Strings end with a NUL and bytes compare as unsigned values. A null string reads as an empty one
 * unless a call says otherwise, and a signed count below 1 means none. A "new" string is
 * zero-filled memory that the caller releases with free(); it is null only when memory runs out. */
#ifndef ZUV_STRINGS_H
#define ZUV_STRINGS_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* The length in bytes. */
ZUV_API uint32_t STRLEN(const char* text);

/* The first (L) or last (R) byte of `text` that equals the low byte of `byte`, or null. The
 * terminator never matches. */
ZUV_API char* STRLCHR(const char* text, int byte);
ZUV_API char* STRLCHAR(const char* text, int byte);
ZUV_API char* STRRCHR(const char* text, int byte);

/* The first occurrence of `needle` inside `hay`, or null. An empty needle matches at the start. */
ZUV_API char* _STRSTR(const char* hay, const char* needle);

/* -1, 0 or 1; a null string orders before every other. STRNCMP reads at most `count` bytes. */
ZUV_API int STRCMP(const char* a, const char* b);
ZUV_API int STRNCMP(const char* a, const char* b, uint32_t count);

/* Compares two digit strings by value: -1 or 1 when one has more significant digits, else the
 * difference of the first digits that differ, else 0. */
ZUV_API int NSTRCMP(const char* a, uint32_t aLength, const char* b, uint32_t bLength);

/* The difference of the first bytes that differ; else -1, 0 or 1 by length. */
ZUV_API int MEMCMP(const void* a, uint32_t aLength, const void* b, uint32_t bLength);

/* Sets `count` bytes to the low byte of `value`. */
ZUV_API void MEMSET_01(void* buffer, int value, int count);

/* Copy `source` and a terminator, and return the number of units before the terminator. The N forms
 * copy at most `count` units, so `destination` needs count + 1. If either pointer is null nothing
 * is written and the result is 0. */
ZUV_API uint32_t STRCPY(char* destination, const char* source);
ZUV_API uint32_t STRNCPY(char* destination, const char* source, int count);
ZUV_API uint32_t WSTRCPY(uint16_t* destination, const uint16_t* source);
ZUV_API uint32_t WSTRNCPY(uint16_t* destination, const uint16_t* source, int count);

/* Append `source`, or at most `count` bytes of it. Nothing happens if either pointer is null. */
ZUV_API void STRCAT(char* destination, const char* source);
ZUV_API void STRNCAT(char* destination, const char* source, int count);

/* Formats like printf, stores at most size - 1 characters and a terminator, and returns the number
 * stored. An argument may point into `destination`. */
ZUV_API int SPRINTF(char* destination, uint32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/* Cut `text` into fields in place and return the next one, which may be empty, or null when nothing
 * is left. A null `text` continues the last split. Each keeps one position for the whole process.
 * STRTOKEX also stores the field's length; STRTOK2_DEPRECATED cuts where `second` follows `first`.
 */
ZUV_API char* STRTOK(char* text, char delimiter);
ZUV_API char* STRTOKEX(char* text, uint32_t* length, char delimiter);
ZUV_API char* STRTOK2_DEPRECATED(char* text, char first, char second);

/* Like STRTOK with the position in `*position`, which starts as null. Every call takes the start of
 * `text` and puts back the delimiter that the call before it cut. */
ZUV_API char* STRTOK_threadsafe(char** position, char* text, char delimiter);

/* A new copy of `text`; for STRNDUP, of at most `count` bytes of it in a buffer of count + 1. */
ZUV_API char* STRDUP(const char* text);
ZUV_API char* STRNDUP(const char* text, uint32_t count);

/* A new buffer with at most `aCount` bytes of `a` at its start and at most `bCount` bytes of `b`
 * from position `aCount`. */
ZUV_API char* STRDUP_MERGE(const char* a, uint32_t aCount, const char* b, uint32_t bCount);

/* A new copy of exactly `count` units, followed by a 0 unit. */
ZUV_API uint16_t* WZNDUP(const uint16_t* text, uint32_t count);

/* A new "folder/name.extension", without the parts that are null. A folder that holds a backslash
 * is joined with a backslash. */
ZUV_API char* STRFileFullName(const char* folder, const char* name, const char* extension);

/* The value of an optional '-' and the digits after it (at most `count` of them), modulo 2^32.
 * Every byte is taken for a digit: nothing is validated. */
ZUV_API int ATOI(const char* text);
ZUV_API int ATOIN(const char* text, int count);

/* Writes `value` in decimal, whatever `radix` is, and returns `destination` (12 bytes). */
ZUV_API char* ITOA(int value, char* destination, int radix);

/* Writes `value` in decimal to `destination` (11 bytes) and returns the number of digits. */
ZUV_API uint32_t SetDecimal(char* destination, uint32_t value);

/* Like SetDecimal if the digits and the terminator fit in `size`; else writes "" and returns 0. */
ZUV_API uint32_t SetToString_UINT(char* destination, uint32_t size, uint32_t value);

/* Stores the value of up to ten leading digits, modulo 2^32, and returns how many there were. */
ZUV_API uint32_t SetToUINT_String(uint32_t* value, const char* text);

ZUV_END_C

#endif
