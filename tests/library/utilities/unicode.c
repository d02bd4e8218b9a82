/*
 * Checks the UTF-8, UTF-16 and UTF-32 conversions, the character tables and the comparisons that
 * ignore case. Malformed input runs through all of it: stray bytes, characters cut short and code
 * points out of range. Functions that look alike differ in what they leave in the output after a
 * failure, so several checks read the output as well as the result.
 */
#include "zuv/unicode.h"

#include "check.h"
#include "zuv/encoding.h"

static void SingleCharacters(void) {
  uint32_t c = 7;
  /* The old six-byte form is accepted, and the terminator counts as a character of one byte. */
  CHECK(UTF8_GetCharacterSize("\xFC") == 6 && UTF8_GetCharacterSize("") == 1);
  CHECK(UTF8_GetCharacterSize("\x80") == 0 && UTF8_GetCharacterSize("\xFE") == 0);
  /* On failure UTF8_to_UNICODE leaves c alone, while UTF8_to_UTF32 sets it to 0. */
  CHECK(UTF8_to_UNICODE(&c, "\xE4\xB8") == 0 && c == 7 && UTF8_to_UNICODE(&c, NULL) == 0);
  CHECK(UTF8_to_UTF32(&c, "\x80") == 0 && c == 0);
  CHECK(UTF8_to_UNICODE(&c, "中") == 3 && c == 0x4E2D && UTF8_to_UNICODE(&c, "") == 1 && c == 0);

  /* Six bytes for the longest form, and the terminator. */
  char out[7];
  /* With NULL as the target the size is still returned. */
  CHECK(UNICODE_to_UTF8(out, 0x10FFFF) == 4 && UNICODE_to_UTF8(NULL, 0x7FF) == 2);
  CHECK(UNICODE_to_UTF8(out, 0x80000000) == 0 && Is(out, "\xF4\x8F\xBF\xBF"));
  CHECK(UTF32_to_UTF8(out, 0x80000000) == 0 && Is(out, ""));

  /* Points just past the last byte, at the terminator; the backward copy reads the bytes before
     it. */
  const char* end = &"a中"[4];
  CHECK(UTF8_CopyCharacter_Backward(out, end, 4) == 3 && Is(out, "中"));
  /* Two bytes do not reach back to the first byte of 中, so nothing is copied. */
  CHECK(UTF8_CopyCharacter_Backward(out, end, 2) == 0 && Is(out, ""));
  CHECK(UTF8_CopyCharacter_Backward(out, end - 1, 3) == 0);
  CHECK(UTF8_CopyCharacter_Forward(out, "中a") == 3 && Is(out, "中"));
  CHECK(UTF8_CopyCharacter_Forward(out, "") == 1 &&
        UTF8_CopyCharacter_Forward(out, "\xF0\x9F") == 0);

  uint16_t high = 0, low = 0;
  /* 0x1F600 - 0x10000 = 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, added to
     0xD800 and 0xDC00. */
  CHECK(UTF32_to_SURROGATES(&high, &low, 0x1F600) && high == 0xD83D && low == 0xDE00);
  CHECK(!UTF32_to_SURROGATES(&high, &low, 0xFFFF));
  CHECK(SURROGATES_to_UTF32(&c, high, low) && c == 0x1F600);
  CHECK(!SURROGATES_to_UTF32(&c, low, high) && c == 0);
}

static void Texts(void) {
  /* A stray continuation byte is not counted, but a first byte without its followers is. */
  CHECK(UTF8_GetNumberOfUnicodes("a\x80é中") == 3 && UTF8_GetNumberOfUnicodes("a\xF0") == 2);
  uint32_t sizes[8];
  CHECK(UTF8_GetSizesOfCharacters(sizes, "aé中", 8) == 3 && sizes[2] == 3);
  /* The text takes 1 + 2 + 3 = 6 bytes; a limit of 5 cuts into 中 and the whole result is 0. */
  CHECK(UTF8_GetSizesOfCharacters(sizes, "aé中", 5) == 0);

  _TypeStringInfo info;
  CHECK(UTF8_GetStringInfo(&info, sizes, NULL, 0) == kResultOk);
  CHECK(UTF8_GetStringInfo(&info, sizes, "", 0) == 1000002);
  CHECK(UTF8_GetStringInfo(&info, sizes, "aé中", 6) == kResultOk && info.count == 3);
  CHECK(Is(info.characters[2], "中") && info.sizes[1] == 2);
  /* Both arrays belong to the caller. */
  free(info.characters);
  free(info.sizes);

  char gb[32];
  ConvertUtf8ToGb18030("a中\x80亂😀£\xE4\xB8", gb);
  /* 亂 is written in its simplified form 乱 and £ in its full-width form; the emoji, the stray byte
     and the cut character are dropped. */
  CHECK(Is(gb, "a\xD6\xD0\xC2\xD2\xA1\xEA"));
  /* A character without a counterpart comes back unchanged. */
  CHECK(Simplified_to_Traditional(0x4E07) == 0x842C &&
        Traditional_to_Simplified(0x20000) == 0x20000);
}

static void Classes(void) {
  uint32_t c = 0xFF21;
  /* Without kUnicodeNormalize the full-width A is classified as it stands; with it, c is replaced
     by the plain letter first. */
  CHECK(UNICODE_GetType(&c, 2) == 1431 && c == 0xFF21);
  CHECK(UNICODE_GetType(&c, kUnicodeNormalize) == 522 && c == 'A');

  _TypeUnicodeComponents counts;
  /* The counts add up to 13, the number of whole characters in the text beside the stray byte
     0xFF. */
  const _TypeUnicodeComponents expected = {1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1};
  CHECK(UNICODE_AnalyzeComponents("Ａb1 가\xFFя中あアकἄبก", &counts));
  CHECK(memcmp(&counts, &expected, sizeof counts) == 0 &&
        !UNICODE_AnalyzeComponents(NULL, &counts));

  CHECK(LATIN_GetCombinedLetter('e', 0x302) == 0xEA && LATIN_GetCombinedLetter('E', 0x302) == 0);
  CHECK(*UNICODE_GetTable_CombinedVietnames('a', 0x309) == 0x1EA3);
  CHECK(!UNICODE_GetTable_CombinedVietnames('a', 0x302));
  CHECK(Is(UNICODE_GetTable_Latin1Supplement_to_BasicLatin(0xC0)->letters, "A"));
  CHECK(!UNICODE_GetTable_Latin1Supplement_to_BasicLatin(0x10D));
  CHECK(memcmp(UNICODE_GetTable_LatinExtendedA_to_BasicLatin(0x10D)->letters, "ch", 2) == 0);
  CHECK(memcmp(UNICODE_GetTable_LatinExtendedB_to_BasicLatin(0x1C5)->letters, "Dz", 2) == 0);
  CHECK(Is(UNICODE_GetTable_LatinExtendedAdditional_to_BasicLatin(0x1EC7)->letters, "e"));
  CHECK(UNICODE_GetTable_ArabicVariant_to_ArabicStandard(0xFE70)->standard == 0x64B);
  CHECK(UNICODE_GetTable_ArabicVariant_to_ArabicStandard(0xFE81)->standard == 0x622);
}

static void Folding(void) {
  CHECK(UNICODE_GetLowerCase(0x130) == 'i');
  CHECK(STRICMP("ÄＢC", "äbc") == 0 && STRICMP(NULL, "") == -1 && STRICMP("", NULL) == 1);
  CHECK(STRNICMP("Hello world", "HELLO there", 5) == 0 && STRNICMP("Hello w", "HELLO t", 7) == 1);
  /* The limit counts characters, not bytes: the two bold letters take four bytes each. */
  CHECK(STRNICMP("𝐀𝐁x", "abz", 2) == 0 && STRNICMP("𝐀𝐁x", "abz", 3) == -1);
  /* The ending must be shorter than the text, so a word is not an ending of itself. */
  CHECK(STRIRSTR("Bonjour", 7, "JOUR", 4) && !STRIRSTR("jour", 4, "JOUR", 4));
  CHECK(STRILSTR("Bonjour", 7, "BON", 3) && !STRILSTR("Bonjour", 7, "", 0));

  /* Units compare as unsigned; signed, 0x80000000 would be below 1. */
  const uint32_t high[] = {0x80000000, 0}, low[] = {1, 0};
  CHECK(UNICODE_STRCMP(high, low) == 1 && UNICODE_STRCMP(low + 1, low) == -1);

  const char* text = "Ç\xC3";
  CHECK(UTF8_GetLowerCase_ISO8859(&text, kLanguageFrFr) == 0xE7);
  /* The lone byte 0xC3 is returned as it is, and the pointer moves on by one byte. */
  CHECK(UTF8_GetLowerCase_ISO8859(&text, kLanguageFrFr) == 0xC3 && *text == '\0');
}

void CheckUnicode(void) {
  SingleCharacters();
  Texts();
  Classes();
  Folding();
}
