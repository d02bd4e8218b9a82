#include "utilities/letters.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "utilities/letter_tables.h"

namespace zuv {
namespace {

struct Combination {
  uint32_t base;
  uint32_t mark;
  uint32_t letter;
};

// kBasicLatin, kArabic, kLatinCombinations and kVietnameseCombinations, all sorted.
#include "letters.inc"

template <typename Row, size_t N, typename Key, typename KeyOf>
const Row* FindRow(const Row (&rows)[N], Key key, KeyOf keyOf) {
  const Row* row = std::ranges::lower_bound(rows, key, {}, keyOf);
  return row != std::end(rows) && std::invoke(keyOf, *row) == key ? row : nullptr;
}

template <size_t N>
const uint32_t* FindCombined(const Combination (&rows)[N], uint32_t base, uint32_t mark) {
  const Combination* found = FindRow(rows, std::pair(base, mark), [](const Combination& row) {
    return std::pair(row.base, row.mark);
  });
  return found ? &found->letter : nullptr;
}

std::optional<char32_t> LetterAt(const uint32_t* letter) {
  return letter ? std::optional<char32_t>(*letter) : std::nullopt;
}

}  // namespace

const _TypeBasicLatinRow* FindBasicLatinRow(char32_t codePoint) {
  return FindRow(kBasicLatin, uint32_t{codePoint}, &_TypeBasicLatinRow::codePoint);
}

const _TypeArabicRow* FindArabicRow(char32_t codePoint) {
  return FindRow(kArabic, uint32_t{codePoint}, &_TypeArabicRow::variant);
}

const uint32_t* FindVietnameseLetter(char32_t base, char32_t toneMark) {
  return FindCombined(kVietnameseCombinations, base, toneMark);
}

std::string_view BasicLatinLetters(char32_t codePoint) {
  const _TypeBasicLatinRow* row = FindBasicLatinRow(codePoint);
  return row ? std::string_view(row->letters, row->letters[1] != 0 ? 2 : 1) : "";
}

std::optional<char32_t> StandardArabicLetter(char32_t codePoint) {
  const _TypeArabicRow* row = FindArabicRow(codePoint);
  return LetterAt(row ? &row->standard : nullptr);
}

std::optional<char32_t> CombineLatin(char32_t base, char32_t mark) {
  return LetterAt(FindCombined(kLatinCombinations, base, mark));
}

std::optional<char32_t> CombineVietnamese(char32_t base, char32_t toneMark) {
  return LetterAt(FindVietnameseLetter(base, toneMark));
}

}  // namespace zuv
