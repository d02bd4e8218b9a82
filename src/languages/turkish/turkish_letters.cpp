/*
 * Lowers Turkish text and finds the letters that end it, working on UTF-8 bytes without decoding
 * them. Lowering tries a table of pairs before ASCII folding; the backward scan tests one byte,
 * then two. The scan's result is a view into the caller's text.
 */
#include "languages/turkish/turkish_letters.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"

namespace zuv::turkish {
namespace {

struct LetterPair {
  std::string_view capital, small;
};

constexpr LetterPair kPairs[] = {{"I", "ı"}, {"İ", "i"}, {"Ç", "ç"}, {"Ö", "ö"},
                                 {"Ü", "ü"}, {"Ğ", "ğ"}, {"Ş", "ş"}};

constexpr std::string_view kTurkishLetters[] = {"Ç", "Ö", "Ü", "ç", "ö", "ü",
                                                "Ğ", "ğ", "İ", "ı", "Ş", "ş"};
constexpr size_t kTurkishLetterSize = 2;  // each of them in UTF-8

}  // namespace

std::string Letter2Lower(std::string_view text) {
  std::string lowered;
  lowered.reserve(text.size() + text.size() / 2);
  for (size_t at = 0; at < text.size();) {
    // The pairs go first, because AsciiLower alone would turn "I" into "i" instead of "ı".
    const auto pair = std::ranges::find_if(
        kPairs, [&](const LetterPair& one) { return text.substr(at).starts_with(one.capital); });
    if (pair != std::end(kPairs)) {
      lowered += pair->small;
      at += pair->capital.size();
    } else {
      lowered += AsciiLower(text[at++]);
    }
  }
  return lowered;
}

std::string_view FinalLetters(std::string_view text) {
  size_t begin = text.size();
  while (begin > 0) {
    if (IsAsciiLetter(static_cast<unsigned char>(text[begin - 1]))) {
      --begin;
      continue;
    }
    // With fewer than two bytes left no listed letter fits, and the subtraction below would wrap
    // around.
    if (begin < kTurkishLetterSize) break;
    const std::string_view last = text.substr(begin - kTurkishLetterSize, kTurkishLetterSize);
    if (std::ranges::find(kTurkishLetters, last) == std::end(kTurkishLetters)) break;
    begin -= kTurkishLetterSize;
  }
  return text.substr(begin);
}

}  // namespace zuv::turkish
