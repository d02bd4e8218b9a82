/*
 * Compares and parses parameter texts byte by byte, answering malformed input with false or a
 * fallback.
 */
#include "port/xml/xstring.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port {

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool isAllWhiteSpace(std::string_view text) { return TrimLeft(text, " \t\n\r").empty(); }

bool IsTrue(std::string_view text) { return text == "1" || EqualsIgnoringAsciiCase(text, "true"); }

int IntegerValue(std::string_view text, int fallback) {
  // The digit is checked before LeadingInt runs: "-5" is tested at index 1, while "+" alone ends
  // there and gives `fallback`.
  const size_t digit = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  return digit < text.size() && IsAsciiDigit(text[digit]) ? LeadingInt(text).value : fallback;
}

}  // namespace zuv::port
