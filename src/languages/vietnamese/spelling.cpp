#include "languages/vietnamese/spelling.h"

#include <algorithm>
#include <span>

#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::vietnamese {
namespace {

constexpr std::string_view kWholeSyllables[] = {"gi",    "gin",  "qua", "quai", "quan", "quang",
                                                "quanh", "quay", "que", "quen", "queo", "qui"};

// Tried in this order, so that "ngh" goes before "ng" and "n".
constexpr std::string_view kOnsets[] = {"x",  "v",   "tr", "th", "t",  "s", "r",  "ph", "p",
                                        "nh", "ngh", "ng", "n",  "m",  "l", "kh", "k",  "h",
                                        "gi", "gh",  "g",  "d",  "ch", "c", "b"};

constexpr std::string_view kRhymes[] = {
    "a",    "ai",  "am", "an",  "ang", "anh", "ao",  "au",   "ay",  "e",   "em",   "en",  "eng",
    "eo",   "i",   "ia", "im",  "in",  "inh", "iu",  "o",    "oa",  "oai", "oam",  "oan", "oang",
    "oanh", "oay", "oe", "oem", "oen", "oeo", "oi",  "om",   "on",  "ong", "oong", "u",   "ua",
    "ui",   "um",  "un", "ung", "uy",  "uya", "uyn", "uynh", "uyu", "y"};

constexpr std::string_view kContractions[] = {
    "he'd",   "he'll",   "he's",    "here's",  "i'd",    "i'll",  "i'm",    "i've",   "it'd",
    "it'll",  "it's",    "let's",   "she'd",   "she'll", "she's", "some's", "that's", "there's",
    "they'd", "they'll", "they're", "they've", "we'd",   "we'll", "we're",  "we've",  "who'd",
    "who's",  "you'd",   "you'll",  "you're",  "you've", "wi-fi"};

bool Listed(std::span<const std::string_view> list, std::string_view text) {
  return std::ranges::find(list, text) != list.end();
}

bool IsJoiner(char c) { return c == '\'' || c == '-' || c == '_'; }

// The two-byte codes of the small vowels with a tone mark from U+1EA1 on, by (code point -
// U+1EA1) / 2. U+1EC1 has a code of its own too, so that no letter is lost.
constexpr char16_t kToneVowelCodes[] = {
    0x183, 0x185, 0x188, 0x18C, 0x18D, 0x192, 0x195, 0x199, 0x19A, 0x19B, 0x19E, 0x1A3,
    0x1A5, 0x1A8, 0x1AA, 0x1AB, 0x1AD, 0x1B4, 0x1B6, 0x1B9, 0x1BA, 0x1BB, 0x1BD, 0x1BE,
    0x1BF, 0x1CE, 0x1D0, 0x1D2, 0x1D4, 0x1D6, 0x1D8, 0x1DA, 0x1DC, 0x1DD, 0x1DF, 0x1E1,
    0x1E3, 0x1E5, 0x1E7, 0x1E9, 0x1EB, 0x1ED, 0x1EF, 0x1F0, 0x1F2};

constexpr char32_t kFirstToneVowel = 0x1EA1;
constexpr char32_t kLastToneVowel = 0x1EF9;
// Among them the small letters are odd and the capitals even. The model has no letters for the
// capitals, which it takes as two zero bytes, and none at all for Ạ and Ề, which end the input.
constexpr bool IsSmall(char32_t toneVowel) { return toneVowel % 2 == 1; }
constexpr char kCapitalCode[] = {'\0', '\0'};
constexpr char32_t kCapitalEWithGrave = 0x1EC0;

constexpr bool KeepsItsBytes(char32_t c) {
  return (c >= 0xE0 && c <= 0xFD) || (c >= 0x103 && c <= 0x129) || c == 0x169 || c == 0x1A1 ||
         c == 0x1B0;
}

}  // namespace

bool IsPlainSyllable(std::string_view text) {
  if (text.empty() || text.front() < 'a' || text.front() > 'y') return false;
  if (Listed(kWholeSyllables, text)) return true;
  return std::ranges::any_of(kOnsets, [&](std::string_view onset) {
    return text.size() > onset.size() && text.starts_with(onset) &&
           Listed(kRhymes, text.substr(onset.size()));
  });
}

bool LooksEnglish(std::string_view word) {
  if (word.empty()) return false;
  const bool plain = std::ranges::all_of(
      word, [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)) || IsJoiner(c); });
  if (!plain) return false;
  const std::string lower = AsciiLower(word);
  if (Listed(kContractions, lower)) return true;
  const std::string_view rest(lower);
  for (size_t at = 0;;) {
    size_t end = at;
    while (end < rest.size() && IsAsciiLower(static_cast<unsigned char>(rest[end]))) ++end;
    if (!IsPlainSyllable(rest.substr(at, end - at))) return true;
    if (end == rest.size()) return false;
    // One joiner between syllables: "'s" or a joiner at the end makes the word English.
    if (rest.substr(end) == "'s" || end + 1 == rest.size()) return true;
    at = end + 1;
  }
}

std::string ModelInput(std::string_view syllable) {
  std::string input;
  size_t at = 0;
  for (Utf8Char c; (c = DecodeUtf8(syllable, at)); at += c.size) {
    const char32_t letter = c.codePoint;
    if (IsAsciiLetter(letter)) {
      input += static_cast<char>(letter);
    } else if (KeepsItsBytes(letter)) {
      AppendUtf8(input, letter);
    } else if (letter >= kFirstToneVowel && letter <= kLastToneVowel && IsSmall(letter)) {
      AppendUtf8(input, kToneVowelCodes[(letter - kFirstToneVowel) / 2]);
    } else if (letter > kFirstToneVowel && letter < kLastToneVowel &&
               letter != kCapitalEWithGrave) {
      input.append(kCapitalCode, std::size(kCapitalCode));
    } else {
      break;
    }
  }
  return input;
}

}  // namespace zuv::vietnamese
