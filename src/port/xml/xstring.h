// How the port engine reads the texts of attributes and parameters, whatever the host's locale.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace zuv::port {

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// Whether there is nothing but blanks, tabs and line ends.
bool isAllWhiteSpace(std::string_view text);

// "true" in any case, or "1".
bool IsTrue(std::string_view text);

// An optional sign and the digits after it: "+20%" is 20 and "12.7" is 12, while "x" and " 1" give
// `fallback`. Numbers beyond the range of an int give its limits.
int IntegerValue(std::string_view text, int fallback = 0);

// Truncates toward zero; values beyond the range of an int give its limits, and NaN gives 0.
// Inline, since every grain takes several.
inline int TruncateToInt(double value) {
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace zuv::port
