/*
 * Builds the text-level UTF-8 operations on the decoder in the header. Conversion and splitting go
 * through Utf8Chars and so skip invalid bytes, whereas validation stops at the first one and
 * counting looks at lead bytes alone.
 */
#include "utilities/utf8.h"

#include <algorithm>

namespace zuv {

Utf8Char DecodeLastUtf8(std::string_view text) {
  for (size_t size = 1; size <= std::min(text.size(), kMaxUtf8Size); ++size) {
    const size_t start = text.size() - size;
    // The nearest byte that is not a continuation is the only possible start. Its sequence must
    // also reach the end: "a\x80" fails, since 'a' takes 1 byte of 2.
    if (IsUtf8Continuation(text[start])) continue;
    const Utf8Char last = DecodeUtf8(text, start);
    return last.size == size ? last : Utf8Char{};
  }
  return {};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x80000000) {
    // A sequence with n continuation bytes holds 5n + 6 bits.
    const int following = (static_cast<int>(std::bit_width(uint32_t{codePoint})) - 2) / 5;
    // U+20AC has 14 bits, so 2 bytes follow; the lead is 0xE0 | 0x2 = 0xE2, then come 0x82 and
    // 0xAC.
    out += static_cast<char>(0xFF80 >> following | codePoint >> 6 * following);
    for (int shift = 6 * (following - 1); shift >= 0; shift -= 6) {
      out += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
  }
}

std::string ToUtf8(char32_t codePoint) { return ToUtf8({&codePoint, 1}); }

std::string ToUtf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
  return text;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string codePoints;
  for (const auto character : Utf8Chars(text)) codePoints += character.codePoint;
  return codePoints;
}

bool IsValidUtf8(std::string_view text) {
  size_t offset = 0;
  while (const Utf8Char character = DecodeUtf8(text, offset)) offset += character.size;
  // Decoding stops both at the end and at an invalid sequence; the offset tells which.
  return offset == text.size();
}

size_t CountUtf8Chars(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size();) {
    const uint32_t size = Utf8SequenceSize(text[offset]);
    count += size != 0;
    // A stray byte has size 0, and the minimum of 1 keeps the loop moving.
    offset += std::max(size, 1u);
  }
  return count;
}

std::vector<std::string_view> SplitUtf8Chars(std::string_view text) {
  std::vector<std::string_view> characters;
  for (const auto character : Utf8Chars(text)) characters.push_back(character.bytes);
  return characters;
}

std::optional<char32_t> JoinSurrogates(char32_t high, char32_t low) {
  if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return std::nullopt;
  // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace zuv
