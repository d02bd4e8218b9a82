/*
 * Looks only at the end of a text: at its last three bytes for an initialism, at its last word for
 * an abbreviation.
 */
#include "languages/common/full_stops.h"

#include <algorithm>

#include "frontend/data/lexicons.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

constexpr uint32_t kAbbreviationLists[] = {2, 3};

}  // namespace

bool EndsWithInitialism(std::string_view text) {
  if (text.size() < 3) return false;
  const std::string_view end = text.substr(text.size() - 3);
  return IsAsciiLetter(end[0]) && end[1] == '.' && IsAsciiLetter(end[2]);
}

bool EndsWithAbbreviation(std::string_view text, const CLexicon& lists) {
  // In a text without blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // the word.
  const std::string_view word = text.substr(text.find_last_of(" \t\n\r") + 1);
  return std::ranges::any_of(kAbbreviationLists,
                             [&](uint32_t list) { return lists.Lookup(list, word).has_value(); });
}

}  // namespace zuv
