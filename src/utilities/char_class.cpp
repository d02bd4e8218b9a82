/*
 * Finds the class of a character by table look-up and counts the characters of a text by script.
 * Counting replaces each character by its plain form first, so a full-width A counts as Latin.
 */
#include "utilities/char_class.h"

#include "utilities/paged_table.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// kClasses, and kPlainForms: the plain equivalent of a character, or 0.
#include "classes.inc"

// Returns a reference, so that the caller can increment the counter in place. Classes with a case
// of their own are settled first; the rest are tested by range, and what fits no range counts as
// other.
uint32_t& CounterOf(_eTypeUnicode type, _TypeUnicodeComponents& counts) {
  switch (type) {
    case kUnicodeDigit:
      return counts.digits;
    case kUnicodeHangulSyllable:
    case kUnicodeJamoInitial:
    case kUnicodeJamoVowel:
    case kUnicodeJamoFinal:
    case kUnicodeArchaicJamo:
    case kUnicodeJamoExtendedA:
    case kUnicodeJamoExtendedB:
    case kUnicodeHalfWidthHangul:
      return counts.hangul;
    case kUnicodeCyrillic:
      return counts.cyrillic;
    case kUnicodeDevanagari:
      return counts.devanagari;
    case kUnicodeArabic:
      return counts.arabic;
    case kUnicodeThai:
      return counts.thai;
    default:
      if (IsLatinClass(type)) return counts.latin;
      if (IsHanClass(type)) return counts.han;
      if (IsKanaClass(type)) return counts.kana;
      return IsGreekClass(type) ? counts.greek : counts.other;
  }
}

}  // namespace

_eTypeUnicode ClassOf(char32_t codePoint) { return _eTypeUnicode{kClasses[codePoint]}; }

ClassifiedChar NormalizeChar(char32_t codePoint) {
  // The class is looked up after this step, so it belongs to the plain form and not to the
  // character passed in.
  if (const char32_t plain = kPlainForms[codePoint]) codePoint = plain;
  return {codePoint, ClassOf(codePoint)};
}

_TypeUnicodeComponents CountScripts(std::string_view text) {
  _TypeUnicodeComponents counts{};
  for (const auto character : Utf8Chars(text)) {
    ++CounterOf(NormalizeChar(character.codePoint).type, counts);
  }
  return counts;
}

}  // namespace zuv
