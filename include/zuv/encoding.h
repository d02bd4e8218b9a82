/* UTF-8, UTF-16, UTF-32 and GB18030.
 *
 * "UNICODE" and "UTF32" both mean a code point in 32 bits. UTF-8 has sequences of one to six bytes
 * here, and overlong forms and surrogates are accepted. All buffers belong to the caller, and no
 * call reads past a terminating NUL. */
#ifndef ZUV_ENCODING_H
#define ZUV_ENCODING_H

#include "zuv/api.h"
#include "zuv/result.h"

ZUV_BEGIN_C

/* Where the characters of a text lie. The caller releases both arrays with free(). */
typedef struct _TypeStringInfo {
  uint32_t count;
  const char** characters; /* into the caller's text */
  uint32_t* sizes;
} _TypeStringInfo;

/* The length that the lead byte announces, 1 to 6; 0 for null and for any other byte. */
ZUV_API uint32_t UTF8_GetCharacterSize(const char* text);

/* Decode one character into `*codePoint` (may be null) and return its length, or 0 if it is
 * invalid. On failure the first leaves `*codePoint` alone and the second sets it to 0. */
ZUV_API uint32_t UTF8_to_UNICODE(uint32_t* codePoint, const char* text);
ZUV_API uint32_t UTF8_to_UTF32(uint32_t* codePoint, const char* text);

/* Write one character and a NUL to `out` (7 bytes; may be null) and return its length. From
 * 0x80000000 up they return 0: the first writes nothing, the second an empty string. */
ZUV_API uint32_t UNICODE_to_UTF8(char* out, uint32_t codePoint);
ZUV_API uint32_t UTF32_to_UTF8(char* out, uint32_t codePoint);

/* The number of characters, judged by lead bytes alone. */
ZUV_API uint32_t UTF8_GetNumberOfUnicodes(const char* text);

/* Stores the length of each character in the first `length` bytes, up to a NUL, and returns their
 * number; 0 if one is invalid or crosses the end. */
ZUV_API uint32_t UTF8_GetSizesOfCharacters(uint32_t* sizes, const char* text, int length);

/* Fills `info`, using `scratch` (one element per byte). Returns kResultOk, kResultOutOfMemory or
 * kResultNoCharacters; a null text of length 0 is kResultOk and leaves `info` alone. */
ZUV_API _eTypeResult UTF8_GetStringInfo(_TypeStringInfo* info, uint32_t* scratch, const char* text,
                                        int length);

/* Copy the character that starts at `text`, or that ends before `end` within `available` bytes, to
 * `out` (7 bytes) and return its length. Without such a character they write "" and return 0. */
ZUV_API uint32_t UTF8_CopyCharacter_Forward(char* out, const char* text);
ZUV_API uint32_t UTF8_CopyCharacter_Backward(char* out, const char* end, int available);

/* Joins a surrogate pair and returns 1; for other units stores 0 and returns 0. */
ZUV_API int SURROGATES_to_UTF32(uint32_t* codePoint, uint16_t high, uint16_t low);

/* Splits U+10000..U+10FFFF and returns 1; otherwise stores nothing and returns 0. */
ZUV_API int UTF32_to_SURROGATES(uint16_t* high, uint16_t* low, uint32_t codePoint);

/* Writes `text` as ASCII and two-byte GB codes to `out`, which needs as much room as `text`.
 * Traditional characters become Simplified; characters without a code are dropped. */
ZUV_API void ConvertUtf8ToGb18030(const char* text, char* out);

/* The other form of a Chinese character, or the code point itself if it has none. */
ZUV_API uint32_t Simplified_to_Traditional(uint32_t codePoint);
ZUV_API uint32_t Traditional_to_Simplified(uint32_t codePoint);

ZUV_END_C

#endif
