// Comparison that ignores case, width and style: "Ａ", "𝐀" and "a" are equal, and so are a hiragana
// and its katakana. Stored tables are sorted in this order, so it must never change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv {

// As UNICODE_GetLowerCase, in constant time.
char32_t FoldChar(char32_t codePoint);

// Every character folded, which lower-cases a word. Invalid bytes are kept.
std::string FoldText(std::string_view text);

// As STRICMP: -1, 0 or 1. A NUL in both texts ends them.
int CompareFolded(std::string_view a, std::string_view b);

// As STRNICMP: stops once `byteCount` bytes of both texts are read.
int CompareFolded(std::string_view a, std::string_view b, size_t byteCount);

inline bool EqualsFolded(std::string_view a, std::string_view b) {
  return CompareFolded(a, b) == 0;
}

// Whether the two agree over the affix's length in bytes. The affix may be empty or the whole text,
// which STRILSTR and STRIRSTR refuse.
bool StartsWithFolded(std::string_view text, std::string_view prefix);
bool EndsWithFolded(std::string_view text, std::string_view suffix);

// The order, for sorting and for maps.
struct FoldedLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareFolded(a, b) < 0; }
};

}  // namespace zuv
