// The class of a character, from which every decision about text starts. Look-ups take constant
// time. zuv/unicode.h names the classes.
#pragma once

#include <string_view>

#include "zuv/unicode.h"

namespace zuv {

_eTypeUnicode ClassOf(char32_t codePoint);

struct ClassifiedChar {
  char32_t codePoint;
  _eTypeUnicode type;
};

// The plain equivalent of a full-width, half-width, mathematical or polytonic form, with its class.
// Any other character comes back as it is.
ClassifiedChar NormalizeChar(char32_t codePoint);

// Whether the class is also the number of a token type.
constexpr bool IsTokenClass(_eTypeUnicode type) { return type < kUnicodeBasicLatin; }

// The Latin letters that the tokenizer reads: Extended-C and Extended-D are not among them.
constexpr bool IsLatinClass(_eTypeUnicode type) {
  return (type >= kUnicodeBasicLatin && type <= kUnicodeLatinExtendedB) ||
         type == kUnicodeLatinExtendedAdditional;
}

constexpr bool IsGreekClass(_eTypeUnicode type) {
  return (type >= kUnicodeGreekFirst && type <= kUnicodeGreekLast) ||
         (type >= kUnicodeGreekExtendedFirst && type <= kUnicodeGreekExtendedLast);
}

constexpr bool IsUnifiedHanClass(_eTypeUnicode type) {
  return type >= kUnicodeHan && type <= kUnicodeHanExtensionD;
}

constexpr bool IsHanClass(_eTypeUnicode type) {
  return type == kUnicodeHanCompatibility || IsUnifiedHanClass(type);
}

constexpr bool IsKanaClass(_eTypeUnicode type) {
  return type == kUnicodeHiragana || type == kUnicodeKatakana;
}

// Counts normalised characters by script. Invalid bytes count nowhere.
_TypeUnicodeComponents CountScripts(std::string_view text);

}  // namespace zuv
