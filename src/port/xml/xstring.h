// How the port engine reads the texts of attributes and parameters, whatever the host's locale.
#pragma once

#include <string_view>

namespace zuv::port {

// Folds only the ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Whether there is nothing but blanks, tabs and line ends.
bool isAllWhiteSpace(std::string_view text);

// "true" in any case, or "1".
bool IsTrue(std::string_view text);

// An optional sign and the digits after it: "+20%" is 20, "12.7" is 12, "x" and " 1" are 0.
// Numbers beyond the range of an int give its limits.
int LeadingInt(std::string_view text);

// The number at the start of `text` as strtod reads it in the "C" locale: 0 if there is none.
double LeadingDouble(std::string_view text);

// Truncates toward zero; values beyond the range of an int give its limits, and NaN gives 0.
int TruncateToInt(double value);

}  // namespace zuv::port
