/* The supported locales and the names of languages and countries. Returned strings and lists are
 * constants of the library. */
#ifndef ZUV_LOCALE_H
#define ZUV_LOCALE_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* Bits 8 to 15 name the language and bits 0 to 7 the region. */
typedef enum _eTypeLanguage ZUV_U32 {
  kLanguageKoKr = 0x0000,
  kLanguageEnUs = 0x0100,
  kLanguageEnGb = 0x0110,
  kLanguageEnIn = 0x0120,
  kLanguageEnAu = 0x0130,
  kLanguageZhCn = 0x0200,
  kLanguageZhTw = 0x0210,
  kLanguageZhHk = 0x0220,
  kLanguageDeDe = 0x0300,
  kLanguageEsEs = 0x0400,
  kLanguageEsMx = 0x0410,
  kLanguageEsUs = 0x0420,
  kLanguageFrFr = 0x0500,
  kLanguageFrCa = 0x0510,
  kLanguageItIt = 0x0600,
  kLanguageNlNl = 0x0700,
  kLanguageNlBe = 0x0701, /* has a front end, but is not among the supported locales */
  kLanguagePtPt = 0x0800,
  kLanguagePtBr = 0x0810,
  kLanguageElGr = 0x0900,
  kLanguageTrTr = 0x0A00,
  kLanguageRuRu = 0x0B00,
  kLanguageJaJp = 0x0C00,
  kLanguageHiIn = 0x0D00,
  kLanguagePlPl = 0x0E00,
  kLanguageRoRo = 0x1000,
  kLanguageHuHu = 0x1100,
  kLanguageCsCz = 0x1200,
  kLanguageDaDk = 0x1300,
  kLanguageSvSe = 0x1400,
  kLanguageFiFi = 0x1500,
  kLanguageNbNo = 0x1600,
  kLanguageSkSk = 0x1700,
  kLanguageUkUa = 0x1900, /* only selects the code page KOI8-U */
  kLanguageViVn = 0x3000,
  kLanguageThTh = 0x3100,
  kLanguageIdId = 0x3200,
  kLanguageMsMy = 0x3300,
  kLanguageEnUsDict = 0x10000100, /* US English from its dictionary alone */
  kLanguageUnsupported = 0x10000101,
} _eTypeLanguage;

/* The number of supported locales. */
ZUV_API uint32_t LOCALE_GetNumberOfTTSLangauges(void);

/* Their three-letter codes, each followed by ';': "ces-CZE;dan-DNK;...". */
ZUV_API const char* LOCALE_GetSupported(void);

/* The code ("en", "US") for a code or English name in any letter case, or null. */
ZUV_API const char* LOCALE_GetLanguageName(const char* language);
ZUV_API const char* LOCALE_GetContryName(const char* country);

/* Writes the locale, such as "en_US", to `locale` (7 bytes) and returns its length. Writes "" and
 * returns 0 if either name is unknown. */
ZUV_API uint32_t LOCALE_SetLocale(char* locale, const char* language, const char* country);

/* The locales to try when `locale` has no voice, ended by a null entry; null if it is unknown. */
ZUV_API const char* const* LOCALE_GetDefaultLocales(const char* locale);

/* The value of a supported locale, spelled exactly, or kLanguageUnsupported. */
ZUV_API _eTypeLanguage LOCALE_GetTTSLanguage(const char* locale);

ZUV_END_C

#endif
