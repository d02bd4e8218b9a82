/*
 * Maps token type values to their names and back, and lists the types that count as indexable. The
 * name table is expanded from the same definition list as the TokenType enum, so a type's value is
 * its position in the table.
 */
#include "frontend/markup/token_types.h"

#include <algorithm>

namespace zuv {
namespace {

constexpr const char* kNames[] = {
#define ZUV_TOKEN(name) #name,
#include "frontend/markup/token_types.def"
#undef ZUV_TOKEN
};
// Stops the build when the number of entries changes; a mere reordering goes unnoticed.
static_assert(std::size(kNames) == 522);

// clang-format off
constexpr TokenType kIndexable[] = {
    T_NUMBER, T_HANGUL, T_LATIN, T_GREEK, T_HANJA, T_CYRILLIC, T_ARABIC, T_THAI, T_HIRAGANA,
    T_KATAKANA, T_GANA, T_DEVANAGARI, T_JUNIT, T_IT3, T_HANGUL_CONSONANT, T_HANGUL_VOWEL,
    TOKEN_MEASURE, TOKEN_CURRENCY, T_CURRENCY, TOKEN_DIGIT_CIRCLED, TOKEN_DIGIT_PARENTHESIZED,
    TOKEN_HANGUL_CONSONANT_PARENTHESIZED, TOKEN_HANGUL_SYLLABLE_PARENTHESIZED,
    TOKEN_HANGUL_CONSONANT_CIRCLED, TOKEN_HANGUL_SYLLABLE_CIRCLED, T_SUPERSCRIPT, T_SUBSCRIPT,
    T_SSML_BREAK, T_SSML_PHONEME, T_ROMAN_NUMERAL};
// clang-format on

}  // namespace

const char* CStaticTokens::GetStaticTokenName(uint16_t type) {
  // Language data may use larger values, so the bound must be checked before indexing.
  return type < std::size(kNames) ? kNames[type] : nullptr;
}

std::optional<TokenType> CStaticTokens::FindStaticToken(std::string_view name) {
  // Compares contents and not pointers, because name is a string_view.
  const auto found = std::find(std::begin(kNames), std::end(kNames), name);
  if (found == std::end(kNames)) return std::nullopt;
  return static_cast<TokenType>(found - kNames);
}

std::span<const TokenType> CStaticTokens::GetIndexableTokens() { return kIndexable; }

bool CStaticTokens::IsIndexable(uint16_t type) {
  return std::ranges::find(kIndexable, type) != std::end(kIndexable);
}

}  // namespace zuv
