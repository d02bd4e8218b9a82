/*
 * Classifies characters, finds their base letters and compares texts without regard to case. Most
 * functions check for null and pass the work on to the shared tables and folding routines. The
 * comparisons treat a null string through CompareAbsent, and the table lookups return pointers
 * that the caller must not free.
 */
#include "zuv/unicode.h"

#include "utilities/c_strings.h"
#include "utilities/char_class.h"
#include "utilities/code_page.h"
#include "utilities/folding.h"
#include "utilities/letter_tables.h"
#include "utilities/letters.h"
#include "utilities/utf8.h"

using namespace zuv;

namespace {

// The row search is shared by the four Latin lookups; the test of the class keeps each of them to
// its own block.
const _TypeBasicLatinRow* RowInBlock(uint32_t codePoint, _eTypeUnicode block) {
  return ClassOf(codePoint) == block ? FindBasicLatinRow(codePoint) : nullptr;
}

// The affix must be strictly shorter, so a text is neither a prefix nor a suffix of itself.
bool IsProperAffix(const char* text, int length, const char* affix, int affixLength) {
  return text && affix && affixLength > 0 && affixLength < length;
}

}  // namespace

_eTypeUnicode UNICODE_GetType(uint32_t* codePoint, uint32_t flags) {
  if (!codePoint) return kUnicodeNone;
  // The normalized character replaces the caller's, and the type returned is that of the new one.
  if (flags & kUnicodeNormalize) *codePoint = NormalizeChar(*codePoint).codePoint;
  return ClassOf(*codePoint);
}

// Returns 0 and leaves `counts` alone when either pointer is null.
int UNICODE_AnalyzeComponents(const char* text, _TypeUnicodeComponents* counts) {
  if (!text || !counts) return 0;
  *counts = CountScripts(text);
  return 1;
}

// 0 means that the letter and the mark have no combined form.
uint32_t LATIN_GetCombinedLetter(uint32_t base, int mark) {
  return CombineLatin(base, mark).value_or(0);
}

const _TypeBasicLatinRow* UNICODE_GetTable_Latin1Supplement_to_BasicLatin(uint32_t codePoint) {
  return RowInBlock(codePoint, kUnicodeLatin1);
}

const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedA_to_BasicLatin(uint32_t codePoint) {
  return RowInBlock(codePoint, kUnicodeLatinExtendedA);
}

const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedB_to_BasicLatin(uint32_t codePoint) {
  return RowInBlock(codePoint, kUnicodeLatinExtendedB);
}

const _TypeBasicLatinRow* UNICODE_GetTable_LatinExtendedAdditional_to_BasicLatin(
    uint32_t codePoint) {
  return RowInBlock(codePoint, kUnicodeLatinExtendedAdditional);
}

// Unlike the Latin lookups, this one does not check the block first.
const _TypeArabicRow* UNICODE_GetTable_ArabicVariant_to_ArabicStandard(uint32_t codePoint) {
  return FindArabicRow(codePoint);
}

const uint32_t* UNICODE_GetTable_CombinedVietnames(uint32_t base, uint32_t toneMark) {
  return FindVietnameseLetter(base, toneMark);
}

uint32_t UNICODE_GetLowerCase(uint32_t codePoint) { return FoldChar(codePoint); }

int STRICMP(const char* a, const char* b) {
  return a && b ? CompareFolded(a, b) : CompareAbsent(a, b);
}

int STRNICMP(const char* a, const char* b, int count) {
  // Null is judged before the count, so a null string can differ even when count is 0, whereas
  // STRNCMP calls that equal.
  if (!a || !b) return CompareAbsent(a, b);
  if (count <= 0) return 0;
  // One string is read beyond `count` while its characters are wider than those of the other.
  const int64_t reach = int64_t{count} * kMaxUtf8Size;
  return CompareFolded(ViewOfAtMost(a, reach), ViewOfAtMost(b, reach), count);
}

// Lengths are in bytes. The test of the affix comes first and settles null pointers and empty or
// overlong suffixes.
int STRIRSTR(const char* text, int length, const char* suffix, int suffixLength) {
  return IsProperAffix(text, length, suffix, suffixLength) &&
         EndsWithFolded(ViewOfAtMost(text, length), ViewOfAtMost(suffix, suffixLength));
}

int STRILSTR(const char* text, int length, const char* prefix, int prefixLength) {
  return IsProperAffix(text, length, prefix, prefixLength) &&
         CompareFolded(ViewOfAtMost(text, length), ViewOfAtMost(prefix, prefixLength),
                       prefixLength) == 0;
}

// Orders by code point value, with no folding. The loop goes on only while both are equal and
// nonzero, so it cannot run past the end of the shorter string.
int UNICODE_STRCMP(const uint32_t* a, const uint32_t* b) {
  if (!a || !b) return CompareAbsent(a, b);
  while (*a != 0 && *a == *b) ++a, ++b;
  return (*a > *b) - (*a < *b);
}

uint8_t UTF8_GetLowerCase_ISO8859(const char** text, _eTypeLanguage language) {
  if (!text || !*text) return 0;
  // The terminator counts as a character when it comes first.
  std::string_view rest(*text, static_cast<uint8_t>(**text) < 0x80 ? 1 : 2);
  // What is taken from the front of `rest` is what *text then skips, so repeated calls walk
  // through the string. The caller has to watch for its end.
  const uint8_t byte = TakeCodePageByte(rest, language);
  *text = rest.data();
  return byte;
}
