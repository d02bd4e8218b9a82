/*
 * Looks up the last word of a text in lists 2 and 3.
 */
#include "languages/common/abbreviations.h"

#include <algorithm>

#include "frontend/data/lexicons.h"

namespace zuv {
namespace {

constexpr uint32_t kAbbreviationLists[] = {2, 3};

}  // namespace

bool EndsWithAbbreviation(std::string_view text, const CLexicon& lists) {
  // Without a blank, npos + 1 wraps to 0 and the whole text is the word.
  const std::string_view word = text.substr(text.find_last_of(" \t\n\r") + 1);
  return std::ranges::any_of(kAbbreviationLists,
                             [&](uint32_t list) { return lists.Lookup(list, word).has_value(); });
}

}  // namespace zuv
