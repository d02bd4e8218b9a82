// The supported locales and their names. Every view returned here is of a constant that ends in a
// NUL, so data() is a C string.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zuv/locale.h"

namespace zuv {

struct SupportedLocale {
  std::string_view name;  // "en_US"
  std::string_view code;  // "eng-USA"
  _eTypeLanguage language;
};

// Sorted by name.
std::span<const SupportedLocale> SupportedLocales();

// kLanguageUnsupported unless `locale` is exactly the name of a supported locale.
_eTypeLanguage LanguageOfLocale(std::string_view locale);

// The name of a supported locale; empty for any other value.
std::string_view LocaleOfLanguage(_eTypeLanguage language);

// "en" and "US" from a code or an English name in any letter case.
std::optional<std::string_view> LanguageCode(std::string_view name);
std::optional<std::string_view> CountryCode(std::string_view name);

// "en_US" from two such names. It need not be a supported locale.
std::optional<std::string> MakeLocale(std::string_view language, std::string_view country);

// The locales to try, in order, when `locale` has no voice. Nothing if it is unknown, and an empty
// list if it is known and has none.
std::optional<std::span<const char* const>> FallbackLocales(std::string_view locale);

}  // namespace zuv
