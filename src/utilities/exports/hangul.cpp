/*
 * Translates between Hangul syllables, their letters and the library's letter codes, and hands out
 * single letters as constant C strings. The conversions write into the caller's buffers, which
 * must be large enough because no size is passed. The letter lookups return pointers to static
 * tables, valid for the whole run and not to be freed, or null for an index outside the table.
 */
#include "zuv/hangul.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/hangul.h"
#include "zuv/encoding.h"

using namespace zuv;

// Each pointer belongs with the count declared after it, which gives the table's length.
const char* const Hangul_pInitialConsonants = kHangulInitialCodes.data();
const uint32_t Hangul_nInitialConsonants = kHangulInitialCodes.size();
const char* const Hangul_pVowels = kHangulVowelCodes.data();
const uint32_t Hangul_nVowels = kHangulVowelCodes.size();
const char* const Hangul_pFinalConsonants = kHangulFinalCodes.data();
const uint32_t Hangul_nFinalConsonants = kHangulFinalCodes.size();

namespace {

// One letter as a C string.
using Spelled = std::array<char, 4>;

// Letters are ASCII or take three bytes.
constexpr Spelled Spell(char32_t letter) {
  if (letter < 0x80) return {static_cast<char>(letter)};
  // The fourth byte stays zero and ends the string. U+3131 becomes E3 84 B1.
  return {static_cast<char>(0xE0 | letter >> 12), static_cast<char>(0x80 | (letter >> 6 & 0x3F)),
          static_cast<char>(0x80 | (letter & 0x3F))};
}

// The table is a template argument, so each one gets its own array of spelled letters, built at
// compile time.
template <const std::u32string_view& kLetters>
const char* LetterAt(size_t index) {
  static constexpr auto kSpelled = [] {
    std::array<Spelled, kLetters.size()> spelled;
    std::ranges::transform(kLetters, spelled.begin(), Spell);
    return spelled;
  }();
  // A negative index from the int callers turns into a huge size_t, so this one comparison rejects
  // it as well.
  return index < kSpelled.size() ? kSpelled[index].data() : nullptr;
}

constexpr std::u32string_view kCapitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u32string_view kSmallLetters = U"abcdefghijklmnopqrstuvwxyz";

// Only the pointer is handed on, so `letter` must view a zero-terminated string. The size reported
// is the fixed 8, not the length of the letter; it is 0 when there is no letter.
const char* WithBufferSize(std::string_view letter, uint32_t* size) {
  constexpr uint32_t kBufferSize = 8;
  if (size) *size = letter.empty() ? 0 : kBufferSize;
  return letter.empty() ? nullptr : letter.data();
}

// The characters that start in the first `length` bytes, of which the last may run over.
std::string_view WholeCharacters(const char* text, int length) {
  // `length` limits where a character may start, not where it ends: a three-byte syllable with
  // length 1 is still taken whole.
  const size_t limit = ViewOfAtMost(text, length).size();
  // A step is at least one byte, because an undecodable character may report size 0 and the loop
  // would then never end.
  size_t end = 0;
  while (end < limit) end += std::max(UTF8_to_UNICODE(nullptr, text + end), 1u);
  return {text, end};
}

}  // namespace

// Returns the number of codes without the closing 0, so `codes` needs one entry more than that.
// The list is emptied before the conversion starts, and a text that cannot be converted gives -1
// and leaves it empty.
int HANGUL_Utf8ToJaso(uint16_t* codes, const char* text, int length) {
  if (!codes) return 0;
  codes[0] = 0;
  return Guard(-1, [&] {
    const auto letters = HangulLetterCodes(WholeCharacters(text, length));
    if (!letters) return -1;
    *std::ranges::copy(*letters, codes).out = 0;
    return static_cast<int>(letters->size());
  });
}

int HANGUL_SyllableToJaso(char* out, const char* text) {
  return CopyOut(out, Guard({}, [&] { return SyllablesToJaso(ViewOf(text)); }));
}

// Any nonzero `loanword` selects the loanword spelling.
int HANGUL_JasoToSyllable(char* out, const char* jaso, int loanword) {
  const JasoSpelling spelling = loanword ? JasoSpelling::Loanword : JasoSpelling::Plain;
  return CopyOut(out, Guard({}, [&] { return JasoToSyllables(ViewOf(jaso), spelling); }));
}

// Takes the indexes in the order initial, vowel, final, the same in which
// HANGUL_SyllableToJamosIndex writes them.
uint32_t HANGUL_GetSyllable(const uint32_t indexes[3]) {
  if (!indexes) return 0;
  return ComposeHangul(
      {static_cast<int>(indexes[0]), static_cast<int>(indexes[1]), static_cast<int>(indexes[2])});
}

// Returns 3 even for a code point that is no syllable, and then writes the indexes of a default
// Jamos. A caller that must tell the difference asks bHANGUL_SYLLABLES first.
int HANGUL_SyllableToJamosIndex(uint32_t indexes[3], uint32_t syllable) {
  const auto [initial, vowel, final] =
      IsHangulSyllable(syllable) ? DecomposeHangul(syllable) : Jamos{};
  if (indexes) std::ranges::copy(std::array{initial, vowel, final}, indexes);
  return 3;
}

int HANGUL_GetJamoIndex(uint32_t codePoint) { return ConjoiningJamoIndex(codePoint); }

bool bHANGUL_SYLLABLES(int codePoint) { return IsHangulSyllable(codePoint); }
bool bHANGUL_JASO(int codePoint) { return IsCompatibilityJamo(codePoint); }

const char* UNICODE_GetUTF8_HANGUL_InitialConsonant(int index) {
  return LetterAt<kHangulInitials>(index);
}
const char* UNICODE_GetUTF8_HANGUL_Vowel(int index) { return LetterAt<kHangulVowels>(index); }
const char* UNICODE_GetUTF8_HANGUL_FinalConsonsnt(int index) {
  return LetterAt<kHangulFinals>(index);
}

// A null `size` is accepted when the caller needs only the letter.
const char* UNICODE_GetUTF8_HANGUL_SimpleConsonant(uint32_t index, uint32_t* size) {
  return WithBufferSize(SimpleHangulConsonant(index), size);
}

const char* UNICODE_GetUTF8_HANGUL_SimpleSyllable(uint32_t index, uint32_t* size) {
  return WithBufferSize(SimpleHangulSyllable(index), size);
}

const char* UNICODE_GetUTF8_DIGIT(int index) {
  // Three bytes per entry hold two digits and the terminator, which suffices up to 29.
  static constexpr char kNumbers[][3] = {
      "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
      "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};
  return index >= 0 && index < std::ssize(kNumbers) ? kNumbers[index] : nullptr;
}

const char* UNICODE_GetUTF8_BASICLATIN_UpperCase(int index) { return LetterAt<kCapitals>(index); }
const char* UNICODE_GetUTF8_BASICLATIN_LowerCase(int index) {
  return LetterAt<kSmallLetters>(index);
}
