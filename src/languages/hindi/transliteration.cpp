/*
 * ToIT3 goes through the text one character at a time, writes the table's text for each, and adds
 * an "a" where a letter keeps its inherent vowel. That depends on the character right after it, so
 * the loop looks ahead by one. Tables and ranges are indexed by the distance from U+0900.
 */
#include "languages/hindi/transliteration.h"

#include <array>

#include "utilities/utf8.h"

namespace zuv::hindi {
namespace {

constexpr char32_t kFirst = 0x900;
constexpr size_t kCharacters = 128;
// The signs from U+093A to U+094F: what stands before them is written without its vowel.
constexpr size_t kFirstSign = 58;
// The nukta, 60, lies in this range and also takes a vowel itself. A consonant with a nukta is
// thus written bare and the "a" comes after the mark: क़ as two characters gives "k~a".
constexpr size_t kLastSign = 79;

// The IT3 text of each character before a sign. Consonants and the nukta take an "a" otherwise.
constexpr auto kBare = [] {
  std::array<std::string_view, kCharacters> bare{};
  constexpr std::string_view kSigns[] = {"n~", "n:", "h:"};
  constexpr std::string_view kVowels[] = {"a",  "a", "aa", "i",  "ii", "u", "uu", "rx", "lx",
                                          "e~", "e", "e",  "ai", "o~", "o", "o",  "au"};
  constexpr std::string_view kConsonants[] = {
      "k",  "kh",  "g",  "gh", "ng~", "ch",  "chh", "j",  "jh",  "nj~", "t:", "t:h", "d",
      "dh", "nd~", "t",  "th", "d:",  "d:h", "n",   "n",  "p",   "ph",  "b",  "bh",  "m",
      "y",  "r",   "r'", "l",  "l:",  "l~",  "v",   "sh", "shh", "s",   "h"};
  constexpr std::string_view kVowelSigns[] = {"aa", "i", "ii", "u",  "uu", "ru", "ruu", "e~",
                                              "e",  "e", "ai", "o~", "o",  "o",  "au"};
  constexpr std::string_view kNukta[] = {"k~", "kh~", "g~", "j~", "d~", "dh~", "ph~", "y~"};
  constexpr std::string_view kLate[] = {"g", "j", "?", "d", "b"};
  // Places left unfilled hold an empty text. The virama, 77, is one: it writes nothing, but as a
  // sign it still keeps the "a" off the consonant before it.
  const auto place = [&](size_t first, const auto& texts) {
    for (size_t i = 0; i < std::size(texts); ++i) bare[first + i] = texts[i];
  };
  place(1, kSigns);
  place(4, kVowels);
  place(21, kConsonants);
  bare[60] = "~";
  place(62, kVowelSigns);
  bare[80] = "om";
  place(88, kNukta);
  bare[100] = "|";
  bare[101] = "||";
  constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  place(102, kDigits);
  bare[112] = "r~";
  place(123, kLate);
  return bare;
}();

// The consonants, the nukta, the ready-made nukta letters and four of the late letters; 125,
// written "?", takes no vowel.
constexpr bool TakesVowel(size_t index) {
  return (index >= 21 && index <= 57) || index == 60 || (index >= 88 && index <= 95) ||
         index == 123 || index == 124 || index == 126 || index == 127;
}

// For example, क is U+0915 and gives 21, the place of "k" in the table.
std::optional<size_t> IndexOf(Utf8Char c) {
  if (c.codePoint < kFirst || c.codePoint >= kFirst + kCharacters) return std::nullopt;
  return c.codePoint - kFirst;
}

}  // namespace

std::string ToIT3(std::string_view devanagari) {
  std::string it3;
  for (size_t at = 0; at < devanagari.size();) {
    const Utf8Char c = DecodeUtf8(devanagari, at);
    // Skips a single byte, so that reading picks up again at the next good character.
    if (!c) {
      ++at;
      continue;
    }
    at += c.size;
    const std::optional<size_t> index = IndexOf(c);
    if (!index) continue;
    const std::optional<size_t> next = IndexOf(DecodeUtf8(devanagari, at));
    // The anusvara, 2, is below the sign range, so कं keeps its vowel and becomes "kan:".
    const bool signFollows = next && *next >= kFirstSign && *next <= kLastSign;
    it3 += kBare[*index];
    if (!signFollows && TakesVowel(*index)) it3 += 'a';
  }
  return it3;
}

}  // namespace zuv::hindi
