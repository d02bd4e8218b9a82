/*
 * Checks the locale lookups, the conversion between Hangul syllables and their letters, and the
 * tables of single letters. The three groups share no state and could run in any order.
 */
#include "check.h"
#include "zuv/hangul.h"
#include "zuv/locale.h"

static void Locales(void) {
  const char* supported = LOCALE_GetSupported();
  CHECK(LOCALE_GetNumberOfTTSLangauges() == 37 && supported == LOCALE_GetSupported());
  CHECK(strncmp(supported, "ces-CZE;dan-DNK;", 16) == 0 && Is(supported + 293, "zho-TWN;"));
  /* Case matters here: "en_us" gets the same value as NULL, not that of "en_US_dict". */
  CHECK(LOCALE_GetTTSLanguage("en_US_dict") == 0x10000100 && LOCALE_GetTTSLanguage("ko_KR") == 0);
  CHECK(LOCALE_GetTTSLanguage("en_us") == 0x10000101 && LOCALE_GetTTSLanguage(NULL) == 0x10000101);
  CHECK(Is(LOCALE_GetLanguageName("HEBREW"), "iw") && !LOCALE_GetLanguageName(NULL));
  CHECK(Is(LOCALE_GetContryName("Cote d?\?Ivoire"), "CI") && Is(LOCALE_GetContryName("zwe"), "ZW"));

  /* Six characters and the terminator, just enough for "fil_PH". */
  char locale[7];
  CHECK(LOCALE_SetLocale(locale, "Filipino", "phl") == 6 && Is(locale, "fil_PH"));
  CHECK(LOCALE_SetLocale(locale, "eng", "Atlantis") == 0 && Is(locale, ""));

  const char* const* fallbacks = LOCALE_GetDefaultLocales("en_AU");
  CHECK(Is(fallbacks[0], "en_GB") && Is(fallbacks[1], "en_US") && !fallbacks[2]);
  /* A locale may have an empty list, as de_DE has, or no list at all, as en_PH. */
  CHECK(!LOCALE_GetDefaultLocales("de_DE")[0] && !LOCALE_GetDefaultLocales("en_PH"));
}

static void Syllables(void) {
  uint16_t codes[20];
  /* A syllable gives three codes, with '_' where it has no final consonant; the spaces and "abc"
     give none, so four syllables make 12. */
  const uint16_t expected[] = {'U', 'a', '4', '1', 'n', '1', 'N', 'e', '_', '1', 'a', '_', 0};
  CHECK(HANGUL_Utf8ToJaso(codes, "한국어 abc 가", 17) == 12);
  CHECK(memcmp(codes, expected, sizeof expected) == 0);
  /* The limit of 4 bytes falls inside the second syllable, which is still converted whole: 2 * 3 =
     6 codes. */
  CHECK(HANGUL_Utf8ToJaso(codes, "한국어\xFF", 4) == 6 && codes[6] == 0);
  CHECK(HANGUL_Utf8ToJaso(codes, "한\xEA\xB5", 5) == -1 && codes[0] == 0);

  char out[32];
  /* Five letters of three bytes and one '_' make 16. */
  CHECK(HANGUL_SyllableToJaso(out, "가 한") == 16 && Is(out, "ㄱㅏ_ㅎㅏㄴ"));
  CHECK(HANGUL_JasoToSyllable(out, "ㄱㅏㄷ", 1) == 3 && Is(out, "갓"));

  /* UINT32_MAX marks a missing letter. The missing vowel becomes index 18 and the final stays
     empty: 0xAC00 + 18 * 28 = 0xADF8. */
  uint32_t indexes[3] = {0, UINT32_MAX, UINT32_MAX};
  CHECK(HANGUL_GetSyllable(indexes) == 0xADF8);
  /* 0xD7A3 is the last syllable, so its three indexes are the last of their tables. */
  CHECK(HANGUL_SyllableToJamosIndex(indexes, 0xD7A3) == 3);
  CHECK(indexes[0] + 1 == Hangul_nInitialConsonants &&
        Hangul_pInitialConsonants[indexes[0]] == 'U');
  CHECK(indexes[1] + 1 == Hangul_nVowels && Hangul_pVowels[indexes[1]] == 'u');
  CHECK(indexes[2] + 1 == Hangul_nFinalConsonants && Hangul_pFinalConsonants[indexes[2]] == 'U');
  /* Finals count from 1, since index 0 means no final consonant. */
  CHECK(HANGUL_GetJamoIndex(0x1160) == -1 && HANGUL_GetJamoIndex(0x11A8) == 1);
  CHECK(bHANGUL_SYLLABLES(0xD7A3) && !bHANGUL_SYLLABLES(0xD7A4));
  CHECK(bHANGUL_JASO(0x3163) && !bHANGUL_JASO(0x3164));
}

static void Letters(void) {
  CHECK(Is(UNICODE_GetUTF8_HANGUL_InitialConsonant(18), "ㅎ") && !UNICODE_GetUTF8_HANGUL_Vowel(-1));
  CHECK(Is(UNICODE_GetUTF8_HANGUL_FinalConsonsnt(0), "_") &&
        !UNICODE_GetUTF8_HANGUL_FinalConsonsnt(28));
  uint32_t size;
  CHECK(Is(UNICODE_GetUTF8_HANGUL_SimpleConsonant(13, &size), "ㅎ") && size == 8);
  CHECK(!UNICODE_GetUTF8_HANGUL_SimpleSyllable(14, &size) && size == 0);
  CHECK(Is(UNICODE_GetUTF8_DIGIT(29), "29") && !UNICODE_GetUTF8_DIGIT(30));
  CHECK(Is(UNICODE_GetUTF8_BASICLATIN_UpperCase(25), "Z") &&
        Is(UNICODE_GetUTF8_BASICLATIN_LowerCase(0), "a"));
}

void CheckLocalesAndHangul(void) {
  Locales();
  Syllables();
  Letters();
}
