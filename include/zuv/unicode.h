/* Character classes, the plain forms of letters, and comparison that ignores case and width.
 * Returned pointers lead into constant tables of the library. */
#ifndef ZUV_UNICODE_H
#define ZUV_UNICODE_H

#include "zuv/api.h"
#include "zuv/locale.h"

ZUV_BEGIN_C

/* A character's class. Classes up to 521 are the tokenizer's token types; the others mostly stand
 * for one Unicode block or one symbol. Only those that are commonly tested have a name. */
typedef enum _eTypeUnicode ZUV_U32 {
  kUnicodeNone = 0,
  kUnicodeSpace = 1, /* U+0020, U+00A0, U+3000; tabs and line ends are kUnicodeControl */
  kUnicodeDigit = 2,
  kUnicodeHangulSyllable = 3,
  kUnicodeCyrillic = 5,
  kUnicodeHanCompatibility = 6,
  kUnicodeHiragana = 7,
  kUnicodeKatakana = 8,
  kUnicodeIdeographicFullStop = 10,
  kUnicodeIterationMark = 11,
  kUnicodeDevanagari = 12,
  kUnicodeDanda = 13,
  kUnicodeGreekFirst = 26,
  kUnicodeGreekLast = 99,
  kUnicodeExclamationMark = 237,
  kUnicodeInvertedExclamationMark = 238,
  kUnicodeQuestionMark = 239,
  kUnicodeInvertedQuestionMark = 240,
  kUnicodeQuotationMark = 241,
  kUnicodeApostrophe = 244,
  kUnicodeComma = 245,
  kUnicodeDot = 246,
  kUnicodeMiddleDot = 247,
  kUnicodeColon = 248,
  kUnicodeSemicolon = 249,
  kUnicodeHyphen = 257,
  kUnicodeIdeographicZero = 482,
  kUnicodeArabic = 484,
  kUnicodeThai = 485,
  kUnicodeCircledNumber = 499,
  kUnicodeParenthesizedNumber = 500,
  kUnicodeHangulConsonant = 501,
  kUnicodeHangulVowel = 502,
  kUnicodeParenthesizedHangulConsonant = 503,
  kUnicodeParenthesizedHangulSyllable = 504,
  kUnicodeCircledHangulConsonant = 506,
  kUnicodeCircledHangulSyllable = 507,
  kUnicodeRomanNumeral = 515,
  kUnicodeBasicLatin = 522, /* the letters only, and the first class that is no token type */
  kUnicodeLatin1 = 523,
  kUnicodeLatinExtendedA = 524,
  kUnicodeLatinExtendedB = 525,
  kUnicodeLatinExtendedC = 526,
  kUnicodeLatinExtendedD = 527,
  kUnicodeLatinExtendedAdditional = 528,
  kUnicodeHan = 530,
  kUnicodeHanExtensionA = 531,
  kUnicodeHanExtensionB = 532,
  kUnicodeHanExtensionC = 533,
  kUnicodeHanExtensionD = 534,
  kUnicodeControl = 540,
  kUnicodeControlC1 = 541,
  kUnicodeIpa = 544,
  kUnicodeSpacingModifier = 545,
  kUnicodeCombiningMark = 546,
  kUnicodeJamoInitial = 607,
  kUnicodeJamoVowel = 608,
  kUnicodeJamoFinal = 609,
  kUnicodeGeneralPunctuation = 640,
  kUnicodeEllipsis = 642,
  kUnicodeSuperOrSubscriptFirst = 643,
  kUnicodeSuperOrSubscriptLast = 684,
  kUnicodeCurrencyFirst = 685,
  kUnicodeCurrencyLast = 717,
  kUnicodeOperatorFirst = 783,
  kUnicodeOperatorLast = 1029,
  kUnicodeCjkPunctuation = 1387,
  kUnicodeBopomofo = 1388,
  kUnicodeArchaicJamo = 1389,
  kUnicodeJamoExtendedA = 1410,
  kUnicodeJamoExtendedB = 1418,
  kUnicodeFullWidthAscii = 1431,
  kUnicodeHalfWidthKatakana = 1436,
  kUnicodeHalfWidthHangul = 1438,
  kUnicodeFullWidthYen = 1444,
  kUnicodeGreekExtendedFirst = 1569,
  kUnicodeGreekExtendedLast = 1801,
} _eTypeUnicode;

/* The flag of UNICODE_GetType. */
enum { kUnicodeNormalize = 1 };

/* How many characters of each script a text has. */
typedef struct _TypeUnicodeComponents {
  uint32_t other; /* spaces and punctuation too */
  uint32_t digits;
  uint32_t hangul;
  uint32_t latin;
  uint32_t cyrillic;
  uint32_t han;
  uint32_t kana;
  uint32_t devanagari;
  uint32_t greek;
  uint32_t arabic;
  uint32_t thai;
} _TypeUnicodeComponents;

/* The one or two ASCII letters that an accented letter is read as. */
typedef struct _TypeBasicLatinRow {
  uint16_t codePoint;
  char letters[2]; /* the second is 0 when there is only one */
} _TypeBasicLatinRow;

typedef struct _TypeArabicRow {
  uint32_t variant;
  uint32_t standard;
} _TypeArabicRow;

/* The class of `*codePoint`. With kUnicodeNormalize in `flags`, a full-width, half-width,
 * mathematical or polytonic form is first replaced, in place, by its plain equivalent. */
ZUV_API _eTypeUnicode UNICODE_GetType(uint32_t* codePoint, uint32_t flags);

/* Counts the characters of `text` by script and returns 1; 0 if a pointer is null. */
ZUV_API int UNICODE_AnalyzeComponents(const char* text, _TypeUnicodeComponents* counts);

/* The Western European letter made of `base` and a combining mark, or 0. */
ZUV_API uint32_t LATIN_GetCombinedLetter(uint32_t base, int mark);

/* The row of a letter of that block, or null. */
ZUV_API const _TypeBasicLatinRow* UNICODE_GetTable_Latin1Supplement_to_BasicLatin(
    uint32_t codePoint);
ZUV_API const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedA_to_BasicLatin(uint32_t codePoint);
ZUV_API const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedB_to_BasicLatin(uint32_t codePoint);
ZUV_API const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedAdditional_to_BasicLatin(
    uint32_t codePoint);

/* The row of an Arabic variant or presentation form, or null. */
ZUV_API const _TypeArabicRow* UNICODE_GetTable_ArabicVariant_to_ArabicStandard(uint32_t codePoint);

/* The Vietnamese vowel made of `base` and a combining tone mark, or null. */
ZUV_API const uint32_t* UNICODE_GetTable_CombinedVietnames(uint32_t base, uint32_t toneMark);

/* Folds a character for comparison: to lower case, from full-width, half-width and mathematical
 * forms to plain ones, and from hiragana to katakana. */
ZUV_API uint32_t UNICODE_GetLowerCase(uint32_t codePoint);

/* Compare folded UTF-8: -1, 0 or 1, with null before every string. Invalid bytes compare as bytes.
 * STRNICMP stops once it has read `count` bytes of both strings. */
ZUV_API int STRICMP(const char* a, const char* b);
ZUV_API int STRNICMP(const char* a, const char* b, int count);

/* 1 if `text` ends (R) or begins (L) with a shorter, non-empty affix when folded, else 0. */
ZUV_API int STRIRSTR(const char* text, int length, const char* suffix, int suffixLength);
ZUV_API int STRILSTR(const char* text, int length, const char* prefix, int prefixLength);

/* Compares 0-terminated UTF-32: -1, 0 or 1, with null before every string. */
ZUV_API int UNICODE_STRCMP(const uint32_t* a, const uint32_t* b);

/* Reads the character at `*text`, moves `*text` on, and returns its lower-case byte in the ISO 8859
 * page that has it (Cyrillic keeps its case). Other characters come out byte by byte, or as 0. */
ZUV_API uint8_t UTF8_GetLowerCase_ISO8859(const char** text, _eTypeLanguage language);

ZUV_END_C

#endif
