/*
 * Rewrites a text step by step into characters and words that can be spoken. Each step takes a
 * view and returns a new string, so the caller chooses the order, and the order matters: surrogate
 * halves must be joined before NameEmoji can recognize the character they form. Two steps look up
 * small tables kept here, while the names of emoji and operators come from the symbol tables.
 */
#include "synthesizer/supervisor/rewriting.h"

#include <algorithm>
#include <utility>

#include "utilities/ascii.h"
#include "utilities/locales.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

struct Equivalent {
  char32_t rare;
  char32_t common;
};

constexpr Equivalent kIdeographs[] = {
    {0x21484, 0x58C8}, {0x217B5, 0x36DF}, {0x21839, 0x36FF}, {0x21883, 0x36E0}, {0x24ABA, 0x3ED8},
    {0x24AE9, 0x3ECF}, {0x27735, 0x464A}, {0x2775E, 0x461B}, {0x27A59, 0x4725}, {0x27D73, 0x478C},
    {0x282E2, 0x4882}, {0x289AB, 0x4980}, {0x289DC, 0x4981}, {0x28BC5, 0x497F}, {0x28C4F, 0x939D},
    {0x298D1, 0x4BC3}, {0x29D98, 0x4C9E}, {0x2A79D, 0x51D9}, {0x2A84F, 0x55F9}, {0x2A8AE, 0x571E},
    {0x2AA0A, 0x379E}, {0x2AA17, 0x5C69}, {0x2AED0, 0x747D}, {0x2AFA2, 0x774D}, {0x2B061, 0x9D17},
    {0x2B088, 0x426C}, {0x2B128, 0x7D7A}, {0x2B138, 0x7E81}, {0x2B300, 0x8940}, {0x2B328, 0x89BC},
    {0x2B359, 0x8A11}, {0x2B35F, 0x8A51}, {0x2B362, 0x8B4A}, {0x2B370, 0x8AF0}, {0x2B372, 0x8B0F},
    {0x2B3CB, 0x8E7B}, {0x2B404, 0x8ECF}, {0x2B406, 0x8F63}, {0x2B409, 0x8EE8}, {0x2B40C, 0x8EFF},
    {0x2B410, 0x8F17}, {0x2B413, 0x8F2E}, {0x2B4E7, 0x9207}, {0x2B4E9, 0x93E6}, {0x2B50E, 0x940D},
    {0x2B5E0, 0x9926}, {0x2B5E6, 0x9914}, {0x2B5E7, 0x9917}, {0x2B5EE, 0x992D}, {0x2B5F4, 0x9958},
    {0x2B61D, 0x99C3}, {0x2B623, 0x99FB}, {0x2B624, 0x9A03}, {0x2B628, 0x9A20}, {0x2B688, 0x9C6E},
    {0x2B689, 0x9B5F}, {0x2B692, 0x9B84}, {0x2B694, 0x9BB0}, {0x2B695, 0x9C24}, {0x2B699, 0x9BC6},
    {0x2B6DB, 0x9CF7}, {0x2B6DE, 0x9D03}, {0x2B6E2, 0x9E0B}, {0x2B6F6, 0x9D92}, {0x2B6F8, 0x9D97}};
// ReduceToBasicPlane searches by bisection, which needs ascending `rare` values; a row added out
// of place stops the build.
static_assert(std::ranges::is_sorted(kIdeographs, {}, &Equivalent::rare));

constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::string JoinSurrogatePairs(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  char32_t previous = 0;
  for (const auto [codePoint, bytes, offset] : Utf8Chars(text)) {
    // The exchange hands over the previous code point and keeps this one for the next round. With
    // D83D then DE00, the first half is held back and the second completes U+1F600. A high half
    // that nothing completes is lost simply because it is never copied.
    if (const auto pair = JoinSurrogates(std::exchange(previous, codePoint), codePoint)) {
      AppendUtf8(joined, *pair);
    } else if (!IsHighSurrogate(codePoint)) {
      joined += bytes;
    }
  }
  return joined;
}

std::optional<std::string> NameEmoji(std::string_view text, const TextLocale& locale) {
  const EmojiNames names(locale);
  std::string named;
  // Everything before `copied` is already in `named`. For "a", a four-byte emoji and "b", the
  // match at offset 1 appends "a" and the name between spaces, moves both positions to 5, and
  // leaves "b" for the final append.
  size_t copied = 0;
  for (size_t offset = 0; offset < text.size();) {
    const auto emoji = names.Match(text.substr(offset));
    if (!emoji) {
      ++offset;  // no match starts inside a character
      continue;
    }
    named.append(text.substr(copied, offset - copied)).append(" ").append(emoji->name).append(" ");
    if (!emoji->skinTone.empty()) named.append(",").append(emoji->skinTone).append(" ");
    copied = offset += emoji->size;
  }
  // A match adds at least its spaces, so an empty result means that there was none.
  if (named.empty()) return std::nullopt;
  named += text.substr(copied);
  return named;
}

std::string ReduceToBasicPlane(std::string_view text) {
  std::string reduced;
  for (const auto [codePoint, bytes, offset] : Utf8Chars(text)) {
    if (codePoint <= 0xFFFF) {
      reduced += bytes;
      continue;
    }
    // The search gives the first row not below the code point, which may be another's: U+21485
    // lands on the row of U+217B5, fails the comparison and is dropped.
    const Equivalent* row = std::ranges::lower_bound(kIdeographs, codePoint, {}, &Equivalent::rare);
    if (row != std::end(kIdeographs) && row->rare == codePoint) AppendUtf8(reduced, row->common);
  }
  return reduced;
}

std::string NameOperators(std::string_view text, std::string_view language) {
  return ReplaceAll(text, "√", " " + std::string(SquareRootName(language)) + " ");
}

std::string FoldForeignLetters(std::string_view text, std::string_view language) {
  if (language != "tr") return std::string(text);
  // The two strings run in step, so they must stay equally long: Ś, at index 10, is written as the
  // S at index 10. The first is UTF-32 so that an index counts letters and not bytes.
  constexpr std::u32string_view kForeign = U"ĀĂĄāăąĪīĮįŚśš";
  constexpr std::string_view kPlain = "AAAaaaiiIISss";
  std::string folded;
  for (const auto character : Utf8Chars(text)) {
    const size_t index = kForeign.find(character.codePoint);
    folded += index == std::u32string_view::npos ? character.bytes : kPlain.substr(index, 1);
  }
  return folded;
}

TextLocale FindTextLocale(std::string_view language, std::string_view country) {
  // An unrecognized language leaves an empty code, for which the symbol names come out in English.
  return {LanguageCode(language).value_or(""), CountryCode(country).value_or("")};
}

}  // namespace zuv
