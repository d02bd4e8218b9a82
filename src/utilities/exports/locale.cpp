/*
 * Looks up languages, countries and locales for callers that use C strings. The names and fallback
 * lists are returned as pointers into the tables behind them, or null when the lookup finds
 * nothing.
 */
#include "zuv/locale.h"

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/locales.h"

using namespace zuv;

uint32_t LOCALE_GetNumberOfTTSLangauges() { return SupportedLocales().size(); }

const char* LOCALE_GetSupported() {
  return Guard("", [] {
    // Built on the first call and kept, so the returned pointer stays valid. A semicolon follows
    // each code, the last one included.
    static const std::string codes = [] {
      std::string text;
      for (const SupportedLocale& locale : SupportedLocales()) text.append(locale.code).append(";");
      return text;
    }();
    return codes.c_str();
  });
}

const char* LOCALE_GetLanguageName(const char* language) {
  const auto code = LanguageCode(ViewOf(language));
  return code ? code->data() : nullptr;
}

const char* LOCALE_GetContryName(const char* country) {
  const auto code = CountryCode(ViewOf(country));
  return code ? code->data() : nullptr;
}

// A language and country that make no locale leave an empty string in the buffer.
uint32_t LOCALE_SetLocale(char* locale, const char* language, const char* country) {
  return CopyOut(locale, MakeLocale(ViewOf(language), ViewOf(country)).value_or(""));
}

const char* const* LOCALE_GetDefaultLocales(const char* locale) {
  const auto fallbacks = FallbackLocales(ViewOf(locale));
  return fallbacks ? fallbacks->data() : nullptr;
}

_eTypeLanguage LOCALE_GetTTSLanguage(const char* locale) {
  return LanguageOfLocale(ViewOf(locale));
}
