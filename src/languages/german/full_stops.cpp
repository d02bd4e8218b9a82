/*
 * Judges from the neighbouring text whether a German full stop ends its sentence. JudgeFullStop
 * weighs the text after the stop first and the text before it second, and answers Undecided when
 * neither tells. StartsWithMonth is a separate test for the word after a day number. Both compare
 * UTF-8 bytes, with capitals as written.
 */
#include "languages/german/full_stops.h"

#include <algorithm>

#include "languages/common/full_stops.h"
#include "utilities/ascii.h"

namespace zuv::german {
namespace {

// With a capital, these can only open a sentence.
constexpr std::string_view kOpenings[] = {" Und",   " Aber", " Für",  " Danach", " Mit",
                                          " Bevor", " Vor",  " Nach", " Zurück", " Hinter",
                                          " Seit",  " Bis",  "\"",    "“"};

struct Month {
  std::string_view name;
  // "März" needs 4 for "Mär", as its ä takes two bytes.
  size_t shortSize = 3;  // in bytes
};
constexpr Month kMonths[] = {{"Januar"},  {"Februar"},  {"Marz"},    {"März", 4}, {"April"},
                             {"Mai"},     {"Juni"},     {"Juli"},    {"August"},  {"September"},
                             {"Oktober"}, {"November"}, {"Dezember"}};

// As "1. Preis" does.
bool StartsWithOrdinal(std::string_view text) {
  if (text.starts_with(' ')) text.remove_prefix(1);
  // A single digit qualifies: "1. Preis" does, "12. Preis" does not.
  return text.size() >= 2 && IsAsciiDigit(text[0]) && text[1] == '.';
}

bool StartsWithWord(std::string_view text, std::string_view word) {
  // First bytes of letters such as ä (C3 A4) and ẞ (E1 BA 9E). They continue a word just as ASCII
  // letters do, and "Mais" is not "Mai".
  constexpr std::string_view kAccentedLeadBytes = "\xC3\xE1";
  if (!text.starts_with(word)) return false;
  if (text.size() == word.size()) return true;
  return !IsAsciiLetter(text[word.size()]) && !Contains(kAccentedLeadBytes, text[word.size()]);
}

}  // namespace

FullStop JudgeFullStop(std::string_view before, std::string_view after) {
  // An opening outweighs an initialism or an ordinal before the stop, so this test has to stay
  // first.
  if (std::ranges::any_of(kOpenings,
                          [&](std::string_view one) { return after.starts_with(one); })) {
    return FullStop::EndsSentence;
  }
  return EndsWithInitialism(before) || StartsWithOrdinal(before) ? FullStop::Continues
                                                                 : FullStop::Undecided;
}

bool StartsWithMonth(std::string_view text) {
  return std::ranges::any_of(kMonths, [&](const Month& month) {
    return text.size() >= month.name.size() &&
           (StartsWithWord(text, month.name) ||
            StartsWithWord(text, month.name.substr(0, month.shortSize)));
  });
}

}  // namespace zuv::german
