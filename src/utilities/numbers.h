// Numbers out of text, whatever the host's locale is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv {

// The whole of `text` as a number with an optional sign; nothing if it is not one or does not fit.
std::optional<int64_t> ParseInteger(std::string_view text, int base = 10);
std::optional<double> ParseDouble(std::string_view text);

// A number at the start of a text and the bytes it took; both 0 when there is none.
template <typename T>
struct Leading {
  T value = 0;
  size_t size = 0;
};

// Like strtol and strtod: white space, a sign, and as much as reads as a decimal number. Integers
// saturate; floating-point numbers overflow to infinity, and "inf" and "nan" are read. The first
// overflow needs a locale, and throws std::bad_alloc if it cannot be made.
Leading<int32_t> LeadingInt(std::string_view text);
Leading<int64_t> LeadingInt64(std::string_view text);
Leading<float> LeadingFloat(std::string_view text);
Leading<double> LeadingDouble(std::string_view text);

// Up to ten leading digits, modulo 2^32, as SetToUINT_String reads them.
Leading<uint32_t> LeadingDigits(std::string_view text);

// As ATOI: an optional '-', then every byte taken for a digit, modulo 2^32.
int32_t UncheckedDecimal(std::string_view text);

// Orders digit strings of any length by value, as NSTRCMP: negative, 0 or positive.
int CompareDigitStrings(std::string_view a, std::string_view b);

}  // namespace zuv
