/*
 * Reads numbers with std::from_chars, which ignores the host's locale. ParseWhole demands that the
 * entire text be a number, whereas ParseLeading takes what it can from the start and reports the
 * bytes used. WrappedValue serves the readers that wrap modulo 2^32 instead of checking the range.
 * The one piece of shared state is the locale kept by NeutralLocale, needed only for
 * floating-point numbers out of range.
 */
#include "utilities/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <atomic>
#include <charconv>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

#include "utilities/ascii.h"

namespace zuv {
namespace {

// from_chars knows only the minus sign.
std::string_view WithoutPlus(std::string_view text) {
  // "+-5" keeps its plus so that from_chars refuses it; without the second test it would read as
  // -5.
  return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

// `base` carries the radix for integers and is empty for double, whose from_chars takes no radix.
template <typename T, typename... Base>
std::optional<T> ParseWhole(std::string_view text, Base... base) {
  text = WithoutPlus(text);
  const char* const last = text.data() + text.size();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), last, value, base...);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// The "C" locale, made on first use. Throws std::bad_alloc while it cannot be made.
locale_t NeutralLocale() {
  // Only a finished locale is stored, so a call after a failed one tries again.
  static std::atomic<locale_t> neutral{nullptr};
  if (const locale_t made = neutral.load()) return made;
  const locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
  if (!made) throw std::bad_alloc();
  locale_t earlier = nullptr;
  // When the exchange fails it writes the stored locale into `earlier`, so every thread ends up
  // with the same one.
  if (neutral.compare_exchange_strong(earlier, made)) return made;
  freelocale(made);  // another thread made it first
  return earlier;
}

// What stands for a number that T cannot hold.
template <typename T>
T NearestInRange(std::string_view number) {
  if constexpr (std::is_integral_v<T>) {
    return number.starts_with('-') ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  } else {
    // from_chars does not tell an overflow from an underflow.
    const locale_t neutral = NeutralLocale();
    // strtod_l needs a terminating NUL, which a view into a longer text lacks.
    const std::string terminated(number);
    if constexpr (std::is_same_v<T, float>) return strtof_l(terminated.c_str(), nullptr, neutral);
    return strtod_l(terminated.c_str(), nullptr, neutral);
  }
}

template <typename T>
Leading<T> ParseLeading(std::string_view text) {
  const std::string_view number = WithoutPlus(TrimLeft(text));
  T value{};
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::invalid_argument) return {};
  if (error == std::errc::result_out_of_range) value = NearestInRange<T>({number.data(), end});
  // The size counts from the start of `text`, including white space and a plus: "  +12kg" gives 12
  // and 5.
  return {value, static_cast<size_t>(end - text.data())};
}

uint32_t WrappedValue(std::string_view digits) {
  uint32_t value = 0;
  // Bytes that are not digits count too: "1a" gives 10 + 49 = 59.
  for (const uint8_t digit : digits) value = value * 10 + digit - '0';
  return value;
}

}  // namespace

std::optional<int64_t> ParseInteger(std::string_view text, int base) {
  return ParseWhole<int64_t>(text, base);
}

std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

Leading<int32_t> LeadingInt(std::string_view text) { return ParseLeading<int32_t>(text); }
Leading<int64_t> LeadingInt64(std::string_view text) { return ParseLeading<int64_t>(text); }
Leading<float> LeadingFloat(std::string_view text) { return ParseLeading<float>(text); }
Leading<double> LeadingDouble(std::string_view text) { return ParseLeading<double>(text); }

Leading<uint32_t> LeadingDigits(std::string_view text) {
  constexpr size_t kMostDigits = 10;
  // The cut comes first, so an eleventh digit is left unread. "4294967296" has ten and wraps to 0.
  text = text.substr(0, kMostDigits);
  text = text.substr(0, text.find_first_not_of("0123456789"));
  return {WrappedValue(text), text.size()};
}

int32_t UncheckedDecimal(std::string_view text) {
  return static_cast<int32_t>(text.starts_with('-') ? -WrappedValue(text.substr(1))
                                                    : WrappedValue(text));
}

int CompareDigitStrings(std::string_view a, std::string_view b) {
  a = TrimLeft(a, "0");
  b = TrimLeft(b, "0");
  // With leading zeros gone, the longer string is the larger number: "007" against "12" compares 7
  // with 12.
  if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return static_cast<uint8_t>(a[i]) - static_cast<uint8_t>(b[i]);
  }
  return 0;
}

}  // namespace zuv
