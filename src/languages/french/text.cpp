/*
 * Folds French text to lower-case, unaccented ASCII and answers small questions about such text.
 * LowerAndUnaccent walks the UTF-8 bytes and hands two-byte characters to AppendUnaccented. The
 * vowel and number tests compare with plain ASCII letters, so they expect folded text; the number
 * words are known in lower case alone. The functions keep no state.
 */
#include "languages/french/text.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"
#include "utilities/letters.h"
#include "utilities/utf8.h"

namespace zuv::french {
namespace {

// Sorted, for a binary search.
constexpr std::array<std::string_view, 30> kNumberWords = {
    "cent",     "cents",    "cinq",     "cinquante", "deux",    "dix",      "douze", "huit",
    "mille",    "milles",   "milliard", "milliards", "million", "millions", "neuf",  "onze",
    "quarante", "quatorze", "quatre",   "quinze",    "seize",   "sept",     "six",   "soixante",
    "treize",   "trente",   "trois",    "un",        "une",     "vingt"};

bool IsNumberKey(std::string_view word) { return std::ranges::binary_search(kNumberWords, word); }

struct Ligature {
  char32_t codePoint;
  std::string_view letters;
};
constexpr Ligature kLigatures[] = {{U'Æ', "ae"},      {U'æ', "ae"},      {U'\u01E2', "ae"},
                                   {U'\u01E3', "ae"}, {U'\u01FC', "ae"}, {U'\u01FD', "ae"},
                                   {U'Œ', "oe"},      {U'œ', "oe"},      {U'\u0276', "oe"},
                                   {U'\u01A2', "oi"}, {U'\u01A3', "oi"}};

constexpr bool IsLatinLetterBlock(char32_t codePoint) {
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != U'×' && codePoint != U'÷';
}

void AppendUnaccented(char32_t codePoint, std::string& out) {
  // Ligatures go first because the branch below keeps one letter at most, and because U+0276 lies
  // beyond its range: "œ" gives "oe".
  const auto ligature = std::ranges::find(kLigatures, codePoint, &Ligature::codePoint);
  if (ligature != std::end(kLigatures)) {
    out += ligature->letters;
  } else if (IsLatinLetterBlock(codePoint)) {
    const std::string_view letters = BasicLatinLetters(codePoint);
    if (!letters.empty()) out += AsciiLower(letters.front());
  }
}

// Every piece between blanks is a number word or "et"; an empty piece fails.
bool AreNumberWords(std::string_view part) {
  return std::ranges::all_of(SplitFields(part, ' '), [](std::string_view piece) {
    piece = Trim(piece);
    return piece == "et" || IsNumberKey(piece);
  });
}

}  // namespace

std::string LowerAndUnaccent(std::string_view text) {
  std::string out;
  // An ASCII byte gives one byte and a two-byte character two at most, so the result never
  // outgrows the input.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) {
      out += AsciiLower(text[at++]);
    } else if ((lead & 0xE0) == 0xC0) {
      if (const Utf8Char character = DecodeUtf8(text, at); character.size == 2) {
        AppendUnaccented(character.codePoint, out);
      }
      at += 2;
    } else if ((lead & 0xF0) == 0xE0) {
      // A character cut off at the end may carry `at` past the size, which the loop's test with <
      // allows for.
      at += 3;
    } else if ((lead & 0xF8) == 0xF0) {
      at += 4;
    } else {
      ++at;
    }
  }
  return out;
}

bool IsFirstLetterVowel(std::string_view text) {
  return !text.empty() && Contains("aeiouyAEIOUY", text.front());
}

// An h counts whether or not it blocks elision in French: "homme" and "hibou" both pass.
bool IsFirstLetterVowelOrH(std::string_view text) {
  return IsFirstLetterVowel(text) || text.starts_with('h') || text.starts_with('H');
}

std::vector<std::string_view> SplitTrimmed(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (const std::string_view field : Split(text, separator)) {
    if (const std::string_view piece = Trim(field); !piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

bool IsNumberWord(std::string_view text) {
  if (IsNumberKey(text)) return true;
  // Without a hyphen a blank is required, so a lone "et" is refused although AreNumberWords would
  // take it.
  if (!Contains(text, '-')) return Contains(text, ' ') && AreNumberWords(text);
  // "quatre-vingt-dix" is tested as "quatre", "vingt" and "dix"; an empty part, as a final hyphen
  // leaves, is passed over.
  return std::ranges::all_of(
      Split(text, '-'), [](std::string_view part) { return part.empty() || AreNumberWords(part); });
}

}  // namespace zuv::french
