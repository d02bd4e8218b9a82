/*
 * Measures and lowers Vietnamese letters by code point, and decides whether a full stop closes a
 * sentence. The length test serves the full-stop check, which walks back from the end of the text
 * over whole letters and looks a short result up among abbreviations. Lowering uses its own
 * mapping, where 0 means stop.
 */
#include "languages/vietnamese/letters.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::vietnamese {
namespace {

constexpr bool IsTwoByteLetter(char32_t c) {
  return (c >= 0xE0 && c <= 0xFD) || (c >= 0x103 && c <= 0x129) || c == 0x169 || c == 0x1A1 ||
         c == 0x1B0;
}

// The precomposed vowels with tone marks. U+1EA0 and U+1EC0 are capitals.
constexpr bool IsThreeByteLetter(char32_t c) {
  return (c >= 0x1EA1 && c <= 0x1EBF) || (c >= 0x1EC1 && c <= 0x1EF9);
}

// The small letter of a capital that the syllables may hold, or 0 for any other character.
constexpr char32_t SmallLetter(char32_t c) {
  if (IsAsciiLetter(c)) return static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
  if (c >= 0xC0 && c <= 0xDD) return c + 0x20;
  if (c >= 0xE0 && c <= 0xFD) return c;
  // Each of these stands just before its small letter, as 0x110 before 0x111. Setting the low bit
  // would not do here: 0x1AF is already odd, yet its small letter is 0x1B0.
  constexpr std::array<char32_t, 6> kCapitals = {0x102, 0x110, 0x128, 0x168, 0x1A0, 0x1AF};
  if (std::ranges::find(kCapitals, c) != kCapitals.end()) return c + 1;
  if (std::ranges::find(kCapitals, c - 1) != kCapitals.end()) return c;
  if (c >= 0x1E80 && c <= 0x1EFF) return c | 1;  // capitals are even, small letters odd
  return 0;
}

// Abbreviations, which a full stop follows within a sentence.
constexpr std::string_view kAbbreviations[] = {"dr", "gov",  "mr",  "mrs", "ms",
                                               "mt", "prof", "rep", "st",  "vs"};
constexpr size_t kLongestAbbreviation = 4;

}  // namespace

size_t LetterLength(std::string_view text) {
  const Utf8Char letter = DecodeUtf8(text);
  if (!letter) return 0;
  switch (letter.size) {
    case 1:
      return IsAsciiLetter(letter.codePoint) || letter.codePoint == '_' ? 1 : 0;
    case 2:
      return IsTwoByteLetter(letter.codePoint) ? 2 : 0;
    case 3:
      return IsThreeByteLetter(letter.codePoint) ? 3 : 0;
    default:
      return 0;
  }
}

std::string LowerSyllable(std::string_view syllable) {
  std::string lower;
  lower.reserve(syllable.size());
  size_t at = 0;
  for (Utf8Char c; (c = DecodeUtf8(syllable, at)); at += c.size) {
    const char32_t small = SmallLetter(c.codePoint);
    if (small == 0) break;
    AppendUtf8(lower, small);
  }
  // The character that stopped the loop was not passed over, so it is kept with the rest,
  // unlowered.
  lower.append(syllable.substr(at));
  return lower;
}

bool FullStopEndsSentence(std::string_view text) {
  size_t run = 0;
  while (run < text.size()) {
    const std::string_view before = text.substr(0, text.size() - run);
    if (IsAsciiLetter(static_cast<unsigned char>(before.back()))) {
      // The run counts bytes, not letters.
      run += 1;
    } else if (before.size() >= 2 && LetterLength(before.substr(before.size() - 2)) == 2) {
      // Asking for exactly 2 makes sure that one letter fills the slice; a '_' at its start gives
      // 1 and does not pass.
      run += 2;
    } else if (before.size() >= 3 && LetterLength(before.substr(before.size() - 3)) == 3) {
      run += 3;
    } else {
      break;
    }
  }
  // After a digit, a bracket or nothing at all there is no word, and the stop does not end the
  // sentence.
  if (run == 0) return false;
  if (run > kLongestAbbreviation) return true;
  const std::string word = AsciiLower(text.substr(text.size() - run));
  // The binary search needs kAbbreviations in byte order. "Dr" is found, so the sentence goes on;
  // "an" is not, so it ends.
  return !std::ranges::binary_search(kAbbreviations, std::string_view(word));
}

}  // namespace zuv::vietnamese
