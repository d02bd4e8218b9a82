#include "utilities/wildcard.h"

namespace zuv {

// Only the latest star is ever given more to eat: whatever an earlier one could absorb, it can too.
bool WildcardMatch(std::string_view text, std::string_view pattern) {
  constexpr size_t kNoStar = std::string_view::npos;
  size_t afterStar = kNoStar;
  size_t eatenUpTo = 0;
  size_t p = 0;
  for (size_t t = 0; t < text.size();) {
    if (p < pattern.size() && pattern[p] == '*') {
      afterStar = ++p;
      eatenUpTo = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (afterStar != kNoStar) {
      p = afterStar;
      t = ++eatenUpTo;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

}  // namespace zuv
