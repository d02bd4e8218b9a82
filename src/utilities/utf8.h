// UTF-8 in its first, wide definition: sequences of up to six bytes, with overlong forms and
// surrogates accepted. A NUL is a character like any other here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

inline constexpr size_t kMaxUtf8Size = 6;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A decoded character. Both fields are 0 at the end of the text and for an invalid sequence.
struct Utf8Char {
  char32_t codePoint = 0;
  uint32_t size = 0;

  explicit operator bool() const { return size != 0; }
};

constexpr bool IsUtf8Continuation(char byte) { return (byte & 0xC0) == 0x80; }

// The length that a lead byte announces; 0 if it is not a lead byte.
constexpr uint32_t Utf8SequenceSize(char lead) {
  const auto byte = static_cast<uint8_t>(lead);
  if (byte < 0x80) return 1;
  const auto ones = static_cast<uint32_t>(std::countl_one(byte));
  return ones >= 2 && ones <= kMaxUtf8Size ? ones : 0;
}

// The character that starts at `offset`, which may lie beyond the end.
constexpr Utf8Char DecodeUtf8(std::string_view text, size_t offset = 0) {
  if (offset >= text.size()) return {};
  const auto lead = static_cast<uint8_t>(text[offset]);
  if (lead < 0x80) return {lead, 1};
  const uint32_t size = Utf8SequenceSize(text[offset]);
  if (size == 0 || size > text.size() - offset) return {};
  char32_t codePoint = lead & (0x7F >> size);
  for (const char byte : text.substr(offset + 1, size - 1)) {
    if (!IsUtf8Continuation(byte)) return {};
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  return {codePoint, size};
}

// The character with which `text` ends.
Utf8Char DecodeLastUtf8(std::string_view text);

// Code points from 0x80000000 up have no encoding and add nothing.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string ToUtf8(char32_t codePoint);
std::string ToUtf8(std::u32string_view codePoints);

// Invalid bytes are skipped.
std::u32string ToUtf32(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Counts by lead bytes alone, as UTF8_GetNumberOfUnicodes does.
size_t CountUtf8Chars(std::string_view text);

// The bytes of each character. Invalid bytes are skipped.
std::vector<std::string_view> SplitUtf8Chars(std::string_view text);

// The code point of a UTF-16 pair; nothing unless `high` and `low` are such a pair.
std::optional<char32_t> JoinSurrogates(char32_t high, char32_t low);

// The characters of a text, skipping invalid bytes:
//   for (const auto [codePoint, bytes, offset] : Utf8Chars(text)) ...
class Utf8Chars {
 public:
  struct Item {
    char32_t codePoint;
    std::string_view bytes;
    size_t offset;
  };

  class Iterator {
   public:
    explicit Iterator(std::string_view text) : text_(text) { settle(); }

    Item operator*() const { return {char_.codePoint, text_.substr(offset_, char_.size), offset_}; }
    Iterator& operator++() {
      offset_ += char_.size;
      settle();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return offset_ >= text_.size(); }

   private:
    void settle() {
      while (offset_ < text_.size() && !(char_ = DecodeUtf8(text_, offset_))) ++offset_;
    }

    std::string_view text_;
    size_t offset_ = 0;
    Utf8Char char_;
  };

  explicit Utf8Chars(std::string_view text) : text_(text) {}
  Iterator begin() const { return Iterator(text_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view text_;
};

}  // namespace zuv
