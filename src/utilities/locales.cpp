/*
 * Answers questions about locales by searching constant tables. Exact locale names go through
 * FindLocale, a case-sensitive binary search over kSupported or kFallbacks, while language and
 * country names go through FindCode, a binary search that ignores letter case. Both searches
 * depend on their table being sorted in the order they compare by. The views handed out point into
 * constants, so a caller may keep them without owning anything.
 */
#include "utilities/locales.h"

#include <algorithm>

#include "utilities/folding.h"

namespace zuv {
namespace {

// A new row goes where its name sorts bytewise: "en_US" stands before "en_US_dict" because a
// prefix comes first.
constexpr SupportedLocale kSupported[] = {
    {"cs_CZ", "ces-CZE", kLanguageCsCz},
    {"da_DK", "dan-DNK", kLanguageDaDk},
    {"de_DE", "deu-DEU", kLanguageDeDe},
    {"el_GR", "ell-GRC", kLanguageElGr},
    {"en_AU", "eng-AUS", kLanguageEnAu},
    {"en_GB", "eng-GBR", kLanguageEnGb},
    {"en_IN", "eng-IND", kLanguageEnIn},
    {"en_US", "eng-USA", kLanguageEnUs},
    {"en_US_dict", "eng-USA_dict", kLanguageEnUsDict},
    {"es_ES", "spa-ESP", kLanguageEsEs},
    {"es_MX", "spa-MEX", kLanguageEsMx},
    {"es_US", "spa-USA", kLanguageEsUs},
    {"fi_FI", "fin-FIN", kLanguageFiFi},
    {"fr_CA", "fra-CAN", kLanguageFrCa},
    {"fr_FR", "fra-FRA", kLanguageFrFr},
    {"hi_IN", "hin-IND", kLanguageHiIn},
    {"hu_HU", "hun-HUN", kLanguageHuHu},
    {"id_ID", "ind-IDN", kLanguageIdId},
    {"it_IT", "ita-ITA", kLanguageItIt},
    {"ja_JP", "jpn-JPN", kLanguageJaJp},
    {"ko_KR", "kor-KOR", kLanguageKoKr},
    {"ms_MY", "msa-MYS", kLanguageMsMy},
    {"nb_NO", "nob-NOR", kLanguageNbNo},
    {"nl_NL", "nld-NLD", kLanguageNlNl},
    {"pl_PL", "pol-POL", kLanguagePlPl},
    {"pt_BR", "por-BRA", kLanguagePtBr},
    {"pt_PT", "por-PRT", kLanguagePtPt},
    {"ro_RO", "ron-ROU", kLanguageRoRo},
    {"ru_RU", "rus-RUS", kLanguageRuRu},
    {"sk_SK", "slk-SVK", kLanguageSkSk},
    {"sv_SE", "swe-SWE", kLanguageSvSe},
    {"th_TH", "tha-THA", kLanguageThTh},
    {"tr_TR", "tur-TUR", kLanguageTrTr},
    {"vi_VN", "vie-VNM", kLanguageViVn},
    {"zh_CN", "zho-CHN", kLanguageZhCn},
    {"zh_HK", "zho-HKG", kLanguageZhHk},
    {"zh_TW", "zho-TWN", kLanguageZhTw},
};

struct Fallbacks {
  std::string_view name;
  // Entries left out of a row's initializer become null, so {"bg_BG"} alone makes a known locale
  // with an empty list.
  const char* locales[3] = {};  // ended by a null entry
};

// Rows may point back at each other: ar_SA names ar_AE and ar_AE names ar_SA, so code that
// followed them from row to row could go round for ever. A locale named here need not be in
// kSupported; zh_GZ is not.
constexpr Fallbacks kFallbacks[] = {
    {"ar_AE", {"ar_SA"}},
    {"ar_EG", {"ar_AE"}},
    {"ar_IL", {"ar_AE"}},
    {"ar_SA", {"ar_AE"}},
    {"bg_BG"},
    {"ca_ES"},
    {"cs_CZ"},
    {"da_DK"},
    {"de_AT", {"de_DE"}},
    {"de_CH", {"de_DE"}},
    {"de_DE"},
    {"de_LI", {"de_DE"}},
    {"el_GR"},
    {"en_AU", {"en_GB", "en_US"}},
    {"en_CA", {"en_US", "en_GB"}},
    {"en_GB", {"en_US"}},
    {"en_IE", {"en_GB", "en_US"}},
    {"en_IN", {"en_GB", "en_US"}},
    {"en_NZ", {"en_GB", "en_US"}},
    {"en_SG", {"en_GB", "en_US"}},
    {"en_US", {"en_GB"}},
    {"en_ZA", {"en_GB", "en_US"}},
    {"es_ES", {"es_MX"}},
    {"es_MX", {"es_US", "es_ES"}},
    {"es_US", {"es_MX", "es_ES"}},
    {"fa_IR"},
    {"fi_FI"},
    {"fr_BE", {"fr_FR"}},
    {"fr_CA", {"fr_FR"}},
    {"fr_CH", {"fr_FR"}},
    {"fr_FR"},
    {"hi_IN"},
    {"hr_HR"},
    {"hu_HU"},
    {"id_ID"},
    {"in_ID", {"id_ID"}},
    {"it_CH", {"it_IT"}},
    {"it_IT"},
    {"iw_IL"},
    {"ja_JP"},
    {"ko_KR"},
    {"lt_LT"},
    {"lv_LV"},
    {"nb_NO"},
    {"nl_BE", {"nl_NL"}},
    {"nl_NL"},
    {"pl_PL"},
    {"pt_BR", {"pt_PT"}},
    {"pt_PT", {"pt_BR"}},
    {"ro_RO"},
    {"ru_RU"},
    {"sk_SK"},
    {"sl_SI"},
    {"sr_RS"},
    {"sv_SE"},
    {"th_TH"},
    {"tl_PH"},
    {"tr_TR"},
    {"uk_UA"},
    {"vi_VN"},
    {"zh_CN"},
    {"zh_GZ", {"zh_HK"}},
    {"zh_HK", {"zh_GZ"}},
    {"zh_TW"},
};

// The binary search would silently miss rows of an unsorted table, so a misplaced row stops the
// build instead.
static_assert(std::ranges::is_sorted(kSupported, {}, &SupportedLocale::name));
static_assert(std::ranges::is_sorted(kFallbacks, {}, &Fallbacks::name));

// Both arrays are read as C strings, which leaves at most 35 bytes for a name and 3 for a code
// before the NUL.
struct NameRow {
  char name[36];
  char code[4];
};

// kLanguageNames and kCountryNames, sorted by name.
#include "locale_names.inc"

template <typename Row, size_t N>
const Row* FindLocale(const Row (&rows)[N], std::string_view name) {
  // lower_bound gives the first name that is not less than the wanted one, which may be another
  // name or the end. "en_us" lands on "es_ES" in either table, so only the comparison below tells
  // a hit from a miss.
  const Row* row = std::ranges::lower_bound(rows, name, {}, &Row::name);
  return row != std::end(rows) && row->name == name ? row : nullptr;
}

std::optional<std::string_view> FindCode(std::span<const NameRow> rows, std::string_view name) {
  // The rows must be sorted as CompareFolded orders them, or the partition point means nothing. It
  // is the first row not below the name, and EqualsFolded then confirms the match.
  const auto row = std::ranges::partition_point(
      rows, [&](const NameRow& other) { return CompareFolded(other.name, name) < 0; });
  if (row == rows.end() || !EqualsFolded(row->name, name)) return std::nullopt;
  return row->code;
}

}  // namespace

std::span<const SupportedLocale> SupportedLocales() { return kSupported; }

_eTypeLanguage LanguageOfLocale(std::string_view locale) {
  const SupportedLocale* row = FindLocale(kSupported, locale);
  return row ? row->language : kLanguageUnsupported;
}

std::string_view LocaleOfLanguage(_eTypeLanguage language) {
  // The table is sorted by name, not by language, so this has to be a linear search.
  const SupportedLocale* row = std::ranges::find(kSupported, language, &SupportedLocale::language);
  return row != std::end(kSupported) ? row->name : "";
}

std::optional<std::string_view> LanguageCode(std::string_view name) {
  return FindCode(kLanguageNames, name);
}

std::optional<std::string_view> CountryCode(std::string_view name) {
  return FindCode(kCountryNames, name);
}

std::optional<std::string> MakeLocale(std::string_view language, std::string_view country) {
  const auto languageCode = LanguageCode(language);
  const auto countryCode = CountryCode(country);
  // Both parts must be known, as half a locale is of no use. A result such as "de_AT" is absent
  // from kSupported but still has a row in kFallbacks.
  if (!languageCode || !countryCode) return std::nullopt;
  return std::string(*languageCode).append("_").append(*countryCode);
}

std::optional<std::span<const char* const>> FallbackLocales(std::string_view locale) {
  const Fallbacks* row = FindLocale(kFallbacks, locale);
  if (!row) return std::nullopt;
  // The span stops before the first null: two entries for en_AU, none for cs_CZ.
  return std::span(row->locales, std::ranges::find(row->locales, nullptr));
}

}  // namespace zuv
