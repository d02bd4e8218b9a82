// Wildcard patterns, as the questions of decision trees use them on context labels.
#pragma once

#include <string_view>

namespace zuv {

// Whether all of `text` matches `pattern`, in which '*' stands for any run of bytes (also an empty
// one) and '?' for any one byte. "*-aa+*" matches "x^b-aa+r=k".
bool WildcardMatch(std::string_view text, std::string_view pattern);

}  // namespace zuv
