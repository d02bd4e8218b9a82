/*
 * Checks how the registry picks a language class from the language value and the voice's
 * properties, and that each supported locale finds a class bearing its own name, with Mandarin as
 * the exception.
 */
#include "languages/registry.h"

#include <gtest/gtest.h>

#include "utilities/locales.h"
#include "voicekit/voice/config_writer.h"

namespace zuv {
namespace {

TEST(Registry, TheVoiceChoosesAmongALanguagesClasses) {
  const std::pair<std::string, std::string> port{"_synthesis_type", "UC_M"};
  const struct {
    // The small voice and the HMM option both override the port type, but not alike: tiny_16khz
    // moves the Indian and Mexican classes back and leaves German on de_DE, while the option moves
    // all three.
    voicekit::Properties properties;
    std::string_view german, indian, mexican;
  } cases[] = {
      {{}, "de_DE_HMM", "en_IN_HMM", "es_MX_old"},
      {{port}, "de_DE", "en_IN", "es_MX"},
      {{port, {"_DB_name", "tiny_16khz"}}, "de_DE", "en_IN_HMM", "es_MX_old"},
      {{port, {"_language_dependent_option", "HMM"}}, "de_DE_HMM", "en_IN_HMM", "es_MX_old"},
  };
  for (const auto& [properties, german, indian, mexican] : cases) {
    const CProperty store = voicekit::MakePropertyStore(properties);
    EXPECT_EQ(LanguageClassName(kLanguageDeDe, &store), german);
    EXPECT_EQ(LanguageClassName(kLanguageEnIn, &store), indian);
    EXPECT_EQ(LanguageClassName(kLanguageEsMx, &store), mexican);
  }
}

TEST(Registry, EachLocaleHasItsOwnRowButMandarinGoesByAnotherValue) {
  for (const SupportedLocale& locale : SupportedLocales()) {
    const std::string_view name = LanguageClassName(locale.language, nullptr);
    // A store is optional, so null is passed here. The comparison also demands that the Mandarin
    // name does not match.
    EXPECT_EQ(name.starts_with(locale.name), locale.language != kLanguageZhCn) << locale.name;
  }
  EXPECT_EQ(FindLanguageFactory(kLanguageZhCn, nullptr), nullptr);
  EXPECT_EQ(LanguageClassName(static_cast<_eTypeLanguage>(0x201), nullptr), "zh_CN");
}

}  // namespace
}  // namespace zuv
