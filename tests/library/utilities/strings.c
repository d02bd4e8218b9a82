/*
 * Checks the string helpers: searching, comparing, copying, splitting and number conversion. Much
 * of it pins down where they differ from the C library, above all on NULL, negative counts and
 * buffers that are too small. The groups are independent, but within one the checks build on each
 * other, since they reuse the same buffers and the splitters remember their place.
 */
#include "zuv/strings.h"

#include "check.h"

static void Searching(void) {
  const char* text = "a.b.c";
  CHECK(STRLEN(text) == 5 && STRLEN(NULL) == 0);
  /* The character sought is cut to a byte, so 0x100 + '.' still finds the dot. */
  CHECK(STRLCHR(text, 0x100 + '.') == text + 1 && STRRCHR(text, '.') == text + 3);
  /* Unlike strchr, a search for 0 does not find the terminator. */
  CHECK(!STRLCHR(text, 0) && !STRRCHR(text, 0) && !STRLCHAR(NULL, 'a'));
  CHECK(_STRSTR(text, "b.") == text + 2 && _STRSTR(text, "") == text && !_STRSTR(text, "ab"));
}

static void Comparing(void) {
  CHECK(STRCMP(NULL, NULL) == 0 && STRCMP(NULL, "") == -1 && STRCMP("", NULL) == 1);
  /* Bytes compare as unsigned, so the first byte of "é", 0xC3, is above 'a'. */
  CHECK(STRCMP("ab", "abz") == -1 && STRCMP("é", "a") == 1);
  CHECK(STRNCMP("abc", "abz", 2) == 0 && STRNCMP("abc", "abz", 3) == -1);
  CHECK(STRNCMP(NULL, "x", 0) == 0);
  /* Digits compare by value: leading zeros do not count, and then the longer number is the
     greater. */
  CHECK(NSTRCMP("0042", 4, "42", 2) == 0 && NSTRCMP("100", 3, "99", 2) == 1);
  CHECK(NSTRCMP("41", 2, "45", 2) == -4);
  CHECK(NSTRCMP("0007", 2, "1", 1) == -1); /* zeros are skipped only within the length */
  CHECK(MEMCMP(NULL, 0, NULL, 0) == 0 && MEMCMP("ab", 2, "abc", 3) == -1);
  /* A zero byte does not end the comparison; the result is 'd' - 'a' = 3. */
  CHECK(MEMCMP("\0d", 2, "\0a", 2) == 3);
}

static void Copying(void) {
  char out[16];
  CHECK(STRNCPY(out, "hello", 3) == 3 && Is(out, "hel"));
  CHECK(STRCPY(out, NULL) == 0 && Is(out, "hel") && STRCPY(NULL, "x") == 0);
  /* A negative count empties the target, whereas a NULL source above left it as it was. */
  CHECK(STRNCPY(out, "x", -1) == 0 && Is(out, "") && STRCPY(out, "ab") == 2);
  STRCAT(out, "cd");
  STRCAT(out, NULL);
  STRNCAT(out, "efg", 2);
  MEMSET_01(out, '-', 2);
  MEMSET_01(out, '+', -1);
  CHECK(Is(out, "--cdef"));

  /* The low bytes of 0x100 and 0x200 are zero, so a copy that looked for a zero byte instead of a
     zero unit would stop too soon. */
  const uint16_t wide[] = {0x100, 0x200, 0, 0x300};
  uint16_t units[3];
  CHECK(WSTRCPY(units, wide) == 2 && units[1] == 0x200 && units[2] == 0);
  CHECK(WSTRNCPY(units, wide, 1) == 1 && units[1] == 0);
  /* WZNDUP copies all four units, past the zero among them, and adds a terminator of its own. */
  uint16_t* copy = WZNDUP(wide, 4);
  CHECK(copy[3] == 0x300 && copy[4] == 0);
  free(copy);

  CHECK(Was(STRDUP("ab"), "ab") && Was(STRDUP(NULL), "") && Was(STRNDUP("abc", 2), "ab"));
  char* merged = STRDUP_MERGE("a", 3, "bcd", 2);
  /* "a" is filled up with zeros to its length of 3; the sixth byte compared is the terminator. */
  CHECK(memcmp(merged, "a\0\0bc", 6) == 0);
  free(merged);
  CHECK(Was(STRFileFullName("dir", "f", "txt"), "dir/f.txt"));
  CHECK(Was(STRFileFullName("dir/", "f", NULL), "dir/f"));
  /* A directory written with backslashes is joined with one. */
  CHECK(Was(STRFileFullName("c:\\d", "f", "x"), "c:\\d\\f.x"));
  CHECK(Was(STRFileFullName(NULL, "f", "x"), "f.x") && Was(STRFileFullName("", NULL, NULL), "/"));
}

static void Splitting(void) {
  char fields[] = "a,,b", sized[] = "ab;", pairs[] = "a-b->c", kept[] = "a,b";
  /* Unlike strtok, two delimiters in a row give an empty field. */
  CHECK(Is(STRTOK(fields, ','), "a") && Is(STRTOK(NULL, ','), ""));
  uint32_t length;
  CHECK(Is(STRTOKEX(sized, &length, ';'), "ab") && length == 2);
  CHECK(!STRTOKEX(NULL, &length, ';') && length == 0);
  /* STRTOK still knows its place in fields, because STRTOKEX keeps a separate one. */
  CHECK(Is(STRTOK(NULL, ','), "b") && !STRTOK(NULL, ','));
  /* The delimiter is the pair "->", so the lone '-' stays in the field. */
  CHECK(Is(STRTOK2_DEPRECATED(pairs, '-', '>'), "a-b") &&
        Is(STRTOK2_DEPRECATED(NULL, '-', '>'), "c"));

  char* position = NULL;
  CHECK(Is(STRTOK_threadsafe(&position, kept, ','), "a"));
  /* The caller holds the position and passes the text each time; after the last field the comma is
     in place again. */
  CHECK(Is(STRTOK_threadsafe(&position, kept, ','), "b") && Is(kept, "a,b"));
  CHECK(!STRTOK_threadsafe(&position, kept, ','));
}

static void Numbers(void) {
  char out[12];
  /* Values wrap at 32 bits, so 2^32 + 1 gives 1. Characters are not tested for being digits: ':'
     follows '9' and counts as 10, hence 1 * 10 + 10 = 20. */
  CHECK(ATOI("-12") == -12 && ATOI("-") == 0 && ATOI("4294967297") == 1 && ATOI("1:") == 20);
  /* The limit counts digits and leaves out the sign. */
  CHECK(ATOIN("-12345", 3) == -123 && ATOIN("-1", 0) == 0 && ATOIN("-1", INT32_MAX) == -1);
  CHECK(Is(ITOA(INT32_MIN, out, 10), "-2147483648"));
  CHECK(SetDecimal(out, UINT32_MAX) == 10 && Is(out, "4294967295"));
  CHECK(SetToString_UINT(out, 3, 123) == 0 && Is(out, ""));
  CHECK(SetToString_UINT(out, 4, 123) == 3 && Is(out, "123"));
  uint32_t value;
  CHECK(SetToUINT_String(&value, "12ab") == 2 && value == 12);
  /* Reading stops after ten digits, 4294967297, which wraps to 1. */
  CHECK(SetToUINT_String(&value, "429496729712") == 10 && value == 1);

  /* The result is the number of characters stored, not the number needed as with snprintf; a size
     of 0 leaves the buffer alone. */
  CHECK(SPRINTF(out, 4, "%d", 12345) == 3 && SPRINTF(out, 0, "x") == 0 && Is(out, "123"));
  /* The target may also be an argument, which snprintf does not allow. */
  CHECK(SPRINTF(out, sizeof out, "<%s>", out) == 5 && Is(out, "<123>"));
}

void CheckStrings(void) {
  Searching();
  Comparing();
  Copying();
  Splitting();
  Numbers();
}
