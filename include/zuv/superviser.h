/* The input-text supervisor rewrites a text so that it can be read aloud: it joins UTF-16 surrogate
 * pairs that were encoded one by one, and puts names in the place of emoji.
 *
 * `language` and `country` are codes or English names, as for LOCALE_SetLocale. Names are English
 * when the language is null or has none of its own. */
#ifndef ZUV_SUPERVISER_H
#define ZUV_SUPERVISER_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* The next three calls share no state and may run on any thread. */

/* Joins surrogate pairs in `text` itself, then returns SUPERVISER_GetText_emoji of it. */
ZUV_API char* SUPERVISER_GetText(char* text, const char* language, const char* country);

/* Joins the surrogate pairs in the first `length` bytes in place, drops unpaired high surrogates
 * and invalid bytes, and returns the new length. A text that became shorter gets a terminator. */
ZUV_API unsigned SUPERVISER_GetText_surrogate_pair(char* text, unsigned length);

/* A copy of `text` with its emoji named, to release with free(). Null if it has none. */
ZUV_API char* SUPERVISER_GetText_emoji(const char* text, const char* language, const char* country);

/* The other calls share one supervisor. A call that finds it in use does nothing. */

/* Both switches start on. No step detects languages at present. */
ZUV_API void SUPERVISER_Set_LanguageDetect(int on);
ZUV_API void SUPERVISER_Set_TextToText_Emoji(int on);

/* Keeps a copy of `text` in the place of any earlier one. */
ZUV_API void SUPERVISER_InputText(const char* text, const char* language, const char* country);

/* Hands out the whole input once and returns 1, else 0. Besides the steps above it names the square
 * root sign, replaces or drops what is left beyond U+FFFF, and in Turkish folds some foreign
 * letters. Release `*text` with SUPERVISER_ReleaseUtterance. The other results are optional; the
 * two codes are constants of the library, or null for an unknown name. */
ZUV_API int SUPERVISER_GetUtterance(char** text, unsigned* length, const char** language,
                                    const char** country);
ZUV_API void SUPERVISER_ReleaseUtterance(char* text);

/* Forgets the input. */
ZUV_API void SUPERVISER_Clean(void);

ZUV_END_C

#endif
