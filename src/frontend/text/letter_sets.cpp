#include "frontend/text/letter_sets.h"

#include <algorithm>
#include <span>

#include "utilities/letters.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

struct Range {
  char32_t first, last;
};

// By letter set, from kLexerBasicLatin to kLexerTurkish.
constexpr std::u32string_view kKeptLetters[] = {
    U"",
    U"ÀÁÈÉÌÍÒÓÙÚàáèéìíòóùú",                // Italian
    U"ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú",            // Portuguese
    U"ÁÉÍÑÓÚÜáéíñóúü",                      // Spanish
    U"ÄÖÜßäöüẞ",                            // German
    U"ÀÂÇÈÉÊËÎÏÔÖÙÛÜàâçèéêëîïôöùûü",        // French
    U"ÓóĄąĆćĘęŁłŃńŚśŹźŻż",                  // Polish
    U"ÂÎâîĂăŞşȘșȚț",                        // Romanian, whose class turns ș into ş
    U"ÀÁÄÇÈÉËÌÍÏÒÓÖÙÚÜàáäçèéëìíïòóöùúü",    // Dutch
    U"ÁÉÍÓÔÖÚÜáéíóôöúüŐőŰű",                // Hungarian
    U"ÁÉÍÓÚÝáéíóúýČčĎďĚěŇňŘřŠšŤťŮůŽž",      // Czech
    U"ÁÅÆÉÍÓØÚÜÝáåæéíóøúüý",                // Danish
    U"ÄÅÖäåöŠšŽž",                          // Finnish
    U"ÄÅÉÖäåéö",                            // Swedish
    U"ÁÂÄÅÆÈÉÊÒÓÔÖØÜáâäåæèéêòóôöøü",        // Norwegian
    U"ÁÄÉÍÓÔÚÝáäéíóôúýČčĎďĹĺĽľŇňŔŕŠšŤťŽž",  // Slovak
    U"ÇÖÜçöüĞğİıŞş",                        // Turkish
};

constexpr Range kVietnamese[] = {
    {0x00C0, 0x00C3}, {0x00C8, 0x00CA}, {0x00CC, 0x00CD}, {0x00D2, 0x00D5}, {0x00D9, 0x00DA},
    {0x00DD, 0x00DD}, {0x00E0, 0x00E3}, {0x00E8, 0x00EA}, {0x00EC, 0x00ED}, {0x00F2, 0x00F5},
    {0x00F9, 0x00FA}, {0x00FD, 0x00FD}, {0x0102, 0x0103}, {0x0110, 0x0111}, {0x0128, 0x0129},
    {0x0168, 0x0169}, {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x1EA0, 0x1EF9}};

constexpr Range kStandardArabic[] = {{0x060C, 0x060C}, {0x061B, 0x061B}, {0x061F, 0x061F},
                                     {0x0621, 0x063A}, {0x0640, 0x0652}, {0x0660, 0x066A},
                                     {0x066C, 0x066C}};

constexpr Range kPersian[] = {
    {0x0621, 0x063A}, {0x0641, 0x0642}, {0x0644, 0x0649}, {0x064B, 0x0652}, {0x0654, 0x0654},
    {0x0670, 0x0671}, {0x067E, 0x067E}, {0x0686, 0x0686}, {0x0698, 0x0698}, {0x06A9, 0x06A9},
    {0x06AF, 0x06AF}, {0x06BE, 0x06BE}, {0x06C0, 0x06C0}, {0x06CC, 0x06CC}, {0xFB58, 0xFB59},
    {0xFB7B, 0xFB7C}, {0xFB8F, 0xFB91}, {0xFB93, 0xFB95}, {0xFBFC, 0xFBFF}, {0xFE81, 0xFE81},
    {0xFE8D, 0xFE92}, {0xFE95, 0xFE98}, {0xFE9B, 0xFE9C}, {0xFE9F, 0xFEA0}, {0xFEA3, 0xFEA3},
    {0xFEA6, 0xFEAA}, {0xFEAC, 0xFEB8}, {0xFEBA, 0xFEBB}, {0xFEBD, 0xFEBD}, {0xFEBF, 0xFEC0},
    {0xFEC2, 0xFEC4}, {0xFEC9, 0xFECF}, {0xFED1, 0xFED4}, {0xFED6, 0xFED8}, {0xFEDB, 0xFEDB},
    {0xFEDD, 0xFEEE}, {0xFEF3, 0xFEF4}};

bool Holds(std::span<const Range> ranges, char32_t letter) {
  const auto range = std::ranges::lower_bound(ranges, letter, {}, &Range::last);
  return range != ranges.end() && range->first <= letter;
}

bool Keeps(_eTypeLexerMode letterSet, char32_t letter) {
  if (letterSet == kLexerAllLetters || letterSet > kLexerVietnamese) return true;
  if (letterSet == kLexerVietnamese) return Holds(kVietnamese, letter);
  return kKeptLetters[letterSet - kLexerBasicLatin].find(letter) != std::u32string_view::npos;
}

}  // namespace

void AppendLatinLetter(std::string& out, char32_t letter, _eTypeLexerMode mode) {
  if (letter < 0x80) return out.push_back(static_cast<char>(letter));
  if (Keeps(mode & kLexerLetterSetMask, letter)) return AppendUtf8(out, letter);
  const std::string_view basic = BasicLatinLetters(letter);
  out += basic.empty() ? " " : basic;
}

void AppendArabicLetter(std::string& out, char32_t letter, _eTypeLexerMode mode) {
  const _eTypeLexerMode forms = mode & kLexerArabicMask;
  if (forms == kLexerStandardArabic && !Holds(kStandardArabic, letter)) {
    letter = StandardArabicLetter(letter).value_or(U' ');
  } else if (forms == kLexerPersian && !Holds(kPersian, letter)) {
    letter = U' ';
  }
  AppendUtf8(out, letter);
}

}  // namespace zuv
