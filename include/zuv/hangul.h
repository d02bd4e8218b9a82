/* Hangul syllables and their letters (jamo).
 *
 * A jaso string spells each syllable as three compatibility jamo, with "_" for a missing final.
 * Letter codes do the same with one ASCII character for each. Output buffers are the caller's;
 * returned strings are constants of the library. */
#ifndef ZUV_HANGUL_H
#define ZUV_HANGUL_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* The letter codes by index, and their numbers. */
ZUV_API extern const char* const Hangul_pInitialConsonants;
ZUV_API extern const uint32_t Hangul_nInitialConsonants;
ZUV_API extern const char* const Hangul_pVowels;
ZUV_API extern const uint32_t Hangul_nVowels;
ZUV_API extern const char* const Hangul_pFinalConsonants;
ZUV_API extern const uint32_t Hangul_nFinalConsonants;

/* Writes the letter codes of the syllables that start in the first `length` bytes, and a 0, to
 * `codes` (length + 3 units). Returns their number, or -1 and no codes for invalid UTF-8. */
ZUV_API int HANGUL_Utf8ToJaso(uint16_t* codes, const char* text, int length);

/* Convert syllables to a jaso string and back, dropping other characters, and return the length
 * written. `out` needs three bytes for each input byte, and one more. With `loanword` not 0 a
 * consonant that ends the input is spelled as at the end of a loanword. */
ZUV_API int HANGUL_SyllableToJaso(char* out, const char* text);
ZUV_API int HANGUL_JasoToSyllable(char* out, const char* jaso, int loanword);

/* The syllable of the indexes {initial, vowel, final}, of which 0xFFFFFFFF is absent. */
ZUV_API uint32_t HANGUL_GetSyllable(const uint32_t indexes[3]);

/* Stores the indexes {initial, vowel, final} of a syllable and returns 3. */
ZUV_API int HANGUL_SyllableToJamosIndex(uint32_t indexes[3], uint32_t syllable);

/* The index of a conjoining jamo among its kind, or -1. */
ZUV_API int HANGUL_GetJamoIndex(uint32_t codePoint);

/* Whether it is a precomposed syllable, or a modern compatibility jamo. */
ZUV_API bool bHANGUL_SYLLABLES(int codePoint);
ZUV_API bool bHANGUL_JASO(int codePoint);

/* The compatibility jamo of an index ("_" for final 0), or null. */
ZUV_API const char* UNICODE_GetUTF8_HANGUL_InitialConsonant(int index);
ZUV_API const char* UNICODE_GetUTF8_HANGUL_Vowel(int index);
ZUV_API const char* UNICODE_GetUTF8_HANGUL_FinalConsonsnt(int index);

/* One of the 14 consonants or syllables that number a list, or null. `*size` (may be null) gets a
 * buffer size that holds it, 8, or 0 with null. */
ZUV_API const char* UNICODE_GetUTF8_HANGUL_SimpleConsonant(uint32_t index, uint32_t* size);
ZUV_API const char* UNICODE_GetUTF8_HANGUL_SimpleSyllable(uint32_t index, uint32_t* size);

/* "0" to "29", "A" to "Z" and "a" to "z" by index, or null. */
ZUV_API const char* UNICODE_GetUTF8_DIGIT(int index);
ZUV_API const char* UNICODE_GetUTF8_BASICLATIN_UpperCase(int index);
ZUV_API const char* UNICODE_GetUTF8_BASICLATIN_LowerCase(int index);

ZUV_END_C

#endif
