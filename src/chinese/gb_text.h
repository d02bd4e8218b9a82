// Text as the module holds it: GB bytes, two to a Chinese or full-width character, and marked runs
// (the byte 0xFF, the characters of a stretch that is not plain Chinese, another 0xFF).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::chinese {

#include "chinese_literals.inc"

inline constexpr char kMark = '\xFF';
inline constexpr uint8_t kSymbolRowFirst = 0xA1;
inline constexpr uint8_t kSymbolRowLast = 0xA9;
inline constexpr uint8_t kFullWidthRow = 0xA3;

inline uint8_t Byte(std::string_view text, size_t at) {
  return at < text.size() ? static_cast<uint8_t>(text[at]) : 0;
}

// A run holding "　", which a stretch of spaces becomes; and the same after another run, with that
// run's closer before it and the next run's opener after it: 「3 kg」 is 「３」, a gap, 「ｋｇ」.
inline constexpr char kSpaceRunBytes[] = {kMark, kGbSpace[0], kGbSpace[1], kMark};
inline constexpr std::string_view kSpaceRun{kSpaceRunBytes, sizeof kSpaceRunBytes};
inline constexpr char kSpaceGapBytes[] = {kMark, kMark, kGbSpace[0], kGbSpace[1], kMark, kMark};
inline constexpr std::string_view kSpaceGap{kSpaceGapBytes, sizeof kSpaceGapBytes};

inline bool IsLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
inline bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

// Whether a two-byte character starts at `at`.
inline bool IsDoubleByte(std::string_view text, size_t at) {
  return IsLeadByte(Byte(text, at)) && IsTrailByte(Byte(text, at + 1));
}

inline uint16_t CodeAt(std::string_view text, size_t at) {
  return static_cast<uint16_t>(Byte(text, at) << 8 | Byte(text, at + 1));
}

inline bool IsSymbolRow(uint8_t lead) { return lead >= kSymbolRowFirst && lead <= kSymbolRowLast; }

inline bool IsFullWidthDigit(std::string_view text, size_t at) {
  const uint8_t trail = Byte(text, at + 1);
  return Byte(text, at) == kFullWidthRow && trail >= 0xB0 && trail <= 0xB9;
}

inline bool IsFullWidthLetter(std::string_view text, size_t at) {
  const uint8_t folded = Byte(text, at + 1) & ~0x20;
  return Byte(text, at) == kFullWidthRow && folded >= 0xC1 && folded <= 0xDA;
}

inline int DigitValue(std::string_view text, size_t at) { return Byte(text, at + 1) - 0xB0; }

// The full-width form of a printable ASCII character.
std::string_view FullWidth(char c);
// The full-width form of an ASCII text: "B2B" gives "Ｂ２Ｂ".
std::string FullWidthText(std::string_view ascii);

// The two GB bytes of digit `value` read out, from a table such as kGbDigits.
inline std::string_view DigitReading(std::string_view table, int value) {
  return table.substr(2 * value, 2);
}

inline bool StartsWithAt(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.substr(at).starts_with(prefix);
}

}  // namespace zuv::chinese
