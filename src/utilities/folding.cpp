#include "utilities/folding.h"

#include <limits>

#include "utilities/ascii.h"
#include "utilities/paged_table.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// kFolded: the folded character, or 0 where folding changes nothing.
#include "folding.inc"

// Past its end a text reads as its terminator would.
uint8_t ByteAt(std::string_view text, size_t offset) {
  return offset < text.size() ? text[offset] : 0;
}

Utf8Char CharAt(std::string_view text, size_t offset) {
  return offset < text.size() ? DecodeUtf8(text, offset) : Utf8Char{0, 1};
}

}  // namespace

char32_t FoldChar(char32_t codePoint) {
  const char32_t folded = kFolded[codePoint];
  return folded != 0 ? folded : codePoint;
}

std::string FoldText(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    if (const Utf8Char character = DecodeUtf8(text, offset)) {
      AppendUtf8(folded, FoldChar(character.codePoint));
      offset += character.size;
    } else {
      folded += text[offset++];
    }
  }
  return folded;
}

int CompareFolded(std::string_view a, std::string_view b, size_t byteCount) {
  for (size_t i = 0, j = 0; i < byteCount || j < byteCount;) {
    // Unless both sides decode, the bytes themselves are compared.
    Utf8Char x{ByteAt(a, i), 1};
    Utf8Char y{ByteAt(b, j), 1};
    if ((x.codePoint | y.codePoint) < 0x80) {
      if ((x.codePoint | y.codePoint) == 0) break;
      x.codePoint = AsciiLower(static_cast<char>(x.codePoint));
      y.codePoint = AsciiLower(static_cast<char>(y.codePoint));
    } else if (const Utf8Char fromA = CharAt(a, i), fromB = CharAt(b, j); fromA && fromB) {
      x = {FoldChar(fromA.codePoint), fromA.size};
      y = {FoldChar(fromB.codePoint), fromB.size};
    }
    if (x.codePoint != y.codePoint) return x.codePoint < y.codePoint ? -1 : 1;
    i += x.size;
    j += y.size;
  }
  return 0;
}

int CompareFolded(std::string_view a, std::string_view b) {
  return CompareFolded(a, b, std::numeric_limits<size_t>::max());
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  return prefix.size() <= text.size() && CompareFolded(text, prefix, prefix.size()) == 0;
}

bool EndsWithFolded(std::string_view text, std::string_view suffix) {
  return suffix.size() <= text.size() &&
         EqualsFolded(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace zuv
