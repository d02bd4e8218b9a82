/*
 * Searches each list from the front without needing it sorted; an empty list matches nothing.
 */
#include "frontend/pipeline/bases/word_lists.h"

#include <algorithm>

#include "utilities/folding.h"

namespace zuv {

bool bArrayMemberCaseInsensitive(std::string_view text, WordList list) {
  return std::ranges::any_of(list, [&](std::string_view word) { return EqualsFolded(text, word); });
}

bool bArrayMemberCaseSensitive(std::string_view text, WordList list) {
  return std::ranges::find(list, text) != list.end();
}

bool SuffixMatch(std::string_view text, WordList endings) {
  // An empty ending in the list would match every text.
  return std::ranges::any_of(endings, [&](std::string_view end) { return text.ends_with(end); });
}

int ArrayPosition(PhonemeId id, std::span<const PhonemeId> list) {
  const auto found = std::ranges::find(list, id);
  // Positions count from 0, and a duplicate gives the first.
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace zuv
