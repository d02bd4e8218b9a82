/*
 * Turns UTF-8 text into single bytes, one letter at a time. TakeCodePageByte decodes a character,
 * picks the Latin, Greek or Cyrillic mapping by its code point, and falls back to the raw byte
 * where none applies. The language matters only for š, ž and Cyrillic.
 */
#include "utilities/code_page.h"

#include <optional>

#include "utilities/ascii.h"
#include "utilities/folding.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// The byte of `letter` in a run of a code page that starts at the byte `first`.
std::optional<uint8_t> ByteInRun(char32_t letter, uint8_t first, std::u32string_view run) {
  const size_t index = run.find(letter);
  if (index == std::u32string_view::npos) return std::nullopt;
  return first + index;
}

bool UsesLatin2(_eTypeLanguage language) {
  return language == kLanguageCsCz || language == kLanguageSkSk || language == kLanguagePlPl ||
         language == kLanguageHuHu;
}

uint8_t LatinByte(char32_t lower, _eTypeLanguage language) {
  switch (lower) {
    case U'×':
    // This sign lies between ß and ÿ, so the range test below would return it as 0xF7 if it were
    // not caught here.
    case U'÷':
      return 0;
    case U'š':  // these two are in both ISO 8859-2 and ISO 8859-15
      return UsesLatin2(language) ? 0xB9 : 0xA8;
    case U'ž':
      return UsesLatin2(language) ? 0xBE : 0xB8;
    case U'œ':
      return 0xBD;
    case U'ș':  // the models know these by the bytes of Ş and ţ
      return 0xAA;
    case U'ț':
      return 0xFE;
    default:
      if (lower >= U'ß' && lower <= U'ÿ') return lower;
      // Starts at 0xB0, so ą at index 1 is 0xB1 and ć at index 54 is 0xE6. The dots hold the
      // places of 0xC0 to 0xDF and keep the later letters at their index.
      constexpr std::u32string_view kLatin2 =
          U"°ą˛ł´ľśˇ¸šşťź˝žż"
          U"................"
          U"................"
          U"ŕáâăäĺćçčéęëěíîď"
          U"đńňóôőö÷řůúűüýţ˙";
      return ByteInRun(lower, 0xB0, kLatin2).value_or(0);
  }
}

// ISO 8859-7 follows the order of Unicode.
uint8_t GreekByte(char32_t letter) {
  const char32_t lower = FoldChar(letter);
  // α is 5 above ά and gives 0xE1. ΐ lies 0x1C below ά, so the unsigned difference wraps, but cut
  // to a byte the sum is 0xC0.
  return lower == U'ΐ' || (lower >= U'ά' && lower <= U'ώ') ? lower - U'ά' + 0xDC : 0;
}

std::optional<uint8_t> Koi8Byte(char32_t letter) {
  constexpr std::u32string_view kKoi8 =
      U"...ёє.ії........"
      U"...ЁЄ.ІЇ........"
      U"юабцдефгхийклмнопярстужвьызшэщчъ"
      U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
  return ByteInRun(letter, 0xA0, kKoi8);
}

// Cyrillic letters keep their case.
std::optional<uint8_t> CyrillicByte(char32_t letter, _eTypeLanguage language) {
  // Both forms of this letter lie above џ and have to be handled before the range test.
  if (letter == U'Ґ') return 0xBD;
  if (letter == U'ґ') return 0xAD;
  if (letter > U'џ') return std::nullopt;
  if (language == kLanguageUkUa) return Koi8Byte(letter);
  // Ѐ to џ fill 0xA0 to 0xFF exactly: А gives 0xB0 and џ 0xFF.
  return letter - U'Ѐ' + 0xA0;
}

}  // namespace

uint8_t TakeCodePageByte(std::string_view& rest, _eTypeLanguage language) {
  if (rest.empty()) return 0;
  const uint8_t lead = AsciiLower(rest[0]);
  const Utf8Char character = DecodeUtf8(rest);
  const auto within = [&](char32_t first, char32_t last) {
    return character.size == 2 && character.codePoint >= first && character.codePoint <= last;
  };
  std::optional<uint8_t> byte;
  // The second range takes in ș and ț, which lie outside the first.
  if (within(0xC0, 0x17F) || within(0x200, 0x23F)) {
    byte = LatinByte(FoldChar(character.codePoint), language);
  } else if (within(0x380, 0x3FF)) {
    byte = GreekByte(character.codePoint);
  } else if (within(0x400, 0x4BF)) {
    byte = CyrillicByte(character.codePoint, language).value_or(lead);
  }
  // A byte of 0 still counts as a mapping and consumes both bytes of the letter. Without a mapping
  // only the lead byte goes, and the next call starts at the byte after it.
  rest.remove_prefix(byte ? 2 : 1);
  return byte.value_or(lead);
}

std::string ToCodePage(std::string_view text, _eTypeLanguage language) {
  // Each call removes at least one byte from a text that is not empty, so the loop ends.
  std::string bytes;
  while (!text.empty()) bytes += static_cast<char>(TakeCodePageByte(text, language));
  return bytes;
}

}  // namespace zuv
