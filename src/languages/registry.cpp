/*
 * Picks the front-end class for a voice from one constant table, keyed by the language id and by
 * what the voice's properties say about its engine. Both public functions go through Find, which
 * walks the table from the top and asks Includes whether a row admits the voice, so the factory
 * and the name for the same arguments come from the same row. A language without a row gives an
 * empty result, not an error.
 */
#include "languages/registry.h"

#include "voice/property.h"
#include "zuv/languages.h"

namespace zuv {
namespace {

// How much a row asks of the voice. All needs no properties, and each of the two others narrows
// the choice further.
enum class Voices {
  All,
  Port,       // those of the port engine, unless they ask for the class of parametric voices
  LargePort,  // those of them whose database is not a tiny one
};

// One row of the table, and also the answer of Find: a row with a null factory and an empty name
// stands for no match.
struct LanguageClass {
  _eTypeLanguage language;
  Voices voices;
  std::string_view name;
  LanguageFactory factory = nullptr;  // null: the library does not have the class
};

// The first row that fits is taken.
constexpr LanguageClass kClasses[] = {
    // English
    {kLanguageEnUs, Voices::All, "en_US", LANGUAGE_DEPENDENT_CREATE_en_US},
    {kLanguageEnUsDict, Voices::All, "en_US_dict", LANGUAGE_DEPENDENT_CREATE_en_US_dict},
    {kLanguageEnGb, Voices::All, "en_GB", LANGUAGE_DEPENDENT_CREATE_en_GB},
    {kLanguageEnAu, Voices::All, "en_AU", LANGUAGE_DEPENDENT_CREATE_en_AU},
    {kLanguageEnIn, Voices::LargePort, "en_IN", LANGUAGE_DEPENDENT_CREATE_en_IN},
    {kLanguageEnIn, Voices::All, "en_IN_HMM", LANGUAGE_DEPENDENT_CREATE_en_IN_HMM},
    // German
    {kLanguageDeDe, Voices::Port, "de_DE", LANGUAGE_DEPENDENT_CREATE_de_DE},
    {kLanguageDeDe, Voices::All, "de_DE_HMM", LANGUAGE_DEPENDENT_CREATE_de_DE_HMM},
    // Dutch
    {kLanguageNlNl, Voices::All, "nl_NL", LANGUAGE_DEPENDENT_CREATE_nl_NL},
    {kLanguageNlBe, Voices::All, "nl_BE", LANGUAGE_DEPENDENT_CREATE_nl_BE},
    // Nordic
    {kLanguageDaDk, Voices::All, "da_DK", LANGUAGE_DEPENDENT_CREATE_da_DK},
    {kLanguageNbNo, Voices::All, "nb_NO", LANGUAGE_DEPENDENT_CREATE_nb_NO},
    {kLanguageSvSe, Voices::All, "sv_SE", LANGUAGE_DEPENDENT_CREATE_sv_SE},
    {kLanguageFiFi, Voices::All, "fi_FI", LANGUAGE_DEPENDENT_CREATE_fi_FI},
    // Slavic
    {kLanguageCsCz, Voices::All, "cs_CZ", LANGUAGE_DEPENDENT_CREATE_cs_CZ},
    {kLanguageSkSk, Voices::All, "sk_SK", LANGUAGE_DEPENDENT_CREATE_sk_SK},
    {kLanguagePlPl, Voices::All, "pl_PL", LANGUAGE_DEPENDENT_CREATE_pl_PL},
    {kLanguageRuRu, Voices::All, "ru_RU", LANGUAGE_DEPENDENT_CREATE_ru_RU},
    // Greek, Hungarian and Romanian
    {kLanguageElGr, Voices::All, "el_GR", LANGUAGE_DEPENDENT_CREATE_el_GR},
    {kLanguageHuHu, Voices::All, "hu_HU", LANGUAGE_DEPENDENT_CREATE_hu_HU},
    {kLanguageRoRo, Voices::All, "ro_RO", LANGUAGE_DEPENDENT_CREATE_ro_RO},
    // French
    {kLanguageFrFr, Voices::Port, "fr_FR", LANGUAGE_DEPENDENT_CREATE_fr_FR},
    {kLanguageFrFr, Voices::All, "fr_FR_HMM", LANGUAGE_DEPENDENT_CREATE_fr_FR_HMM},
    {kLanguageFrCa, Voices::All, "fr_CA", LANGUAGE_DEPENDENT_CREATE_fr_CA},
    // Italian
    {kLanguageItIt, Voices::Port, "it_IT", LANGUAGE_DEPENDENT_CREATE_it_IT},
    {kLanguageItIt, Voices::All, "it_IT_HMM", LANGUAGE_DEPENDENT_CREATE_it_IT_HMM},
    // Spanish
    {kLanguageEsEs, Voices::Port, "es_ES", LANGUAGE_DEPENDENT_CREATE_es_ES},
    {kLanguageEsEs, Voices::All, "es_ES_HMM", LANGUAGE_DEPENDENT_CREATE_es_ES_HMM},
    {kLanguageEsMx, Voices::LargePort, "es_MX", LANGUAGE_DEPENDENT_CREATE_es_MX},
    {kLanguageEsMx, Voices::All, "es_MX_old", LANGUAGE_DEPENDENT_CREATE_es_MX_old},
    {kLanguageEsUs, Voices::All, "es_US", LANGUAGE_DEPENDENT_CREATE_es_US},
    // Portuguese
    {kLanguagePtPt, Voices::All, "pt_PT", LANGUAGE_DEPENDENT_CREATE_pt_PT},
    {kLanguagePtBr, Voices::Port, "pt_BR", LANGUAGE_DEPENDENT_CREATE_pt_BR},
    {kLanguagePtBr, Voices::All, "pt_BR_HMM", LANGUAGE_DEPENDENT_CREATE_pt_BR_HMM},
    // Korean and Japanese
    {kLanguageKoKr, Voices::All, "ko_KR", LANGUAGE_DEPENDENT_CREATE_ko_KR},
    {kLanguageJaJp, Voices::All, "ja_JP", LANGUAGE_DEPENDENT_CREATE_ja_JP},
    // Chinese
    {kLanguageZhCnClass, Voices::All, "zh_CN", LANGUAGE_DEPENDENT_CREATE_zh_CN},
    {kLanguageZhTw, Voices::All, "zh_TW", LANGUAGE_DEPENDENT_CREATE_zh_TW},
    {kLanguageZhHk, Voices::All, "zh_HK", LANGUAGE_DEPENDENT_CREATE_zh_HK},
    // South and Southeast Asian, and Turkish
    {kLanguageHiIn, Voices::All, "hi_IN", LANGUAGE_DEPENDENT_CREATE_hi_IN},
    {kLanguageThTh, Voices::All, "th_TH", LANGUAGE_DEPENDENT_CREATE_th_TH},
    {kLanguageViVn, Voices::All, "vi_VN", LANGUAGE_DEPENDENT_CREATE_vi_VN},
    {kLanguageMsMy, Voices::All, "ms_MY", LANGUAGE_DEPENDENT_CREATE_ms_MY},
    {kLanguageIdId, Voices::All, "id_ID", LANGUAGE_DEPENDENT_CREATE_id_ID},
    {kLanguageTrTr, Voices::All, "tr_TR", LANGUAGE_DEPENDENT_CREATE_tr_TR},
};

// Null properties fit only rows marked All. The other two kinds need the synthesis type to be
// exactly "UC_M" and the language option not to be "HMM".
bool Includes(Voices voices, const CProperty* properties) {
  if (voices == Voices::All) return true;
  if (!properties || properties->text("_synthesis_type") != "UC_M") return false;
  if (properties->text("_language_dependent_option") == "HMM") return false;
  const std::string_view database = properties->text("_DB_name");
  // With the database "tiny", a kLanguageEnIn voice that got this far fails as LargePort and falls
  // through to the en_IN_HMM row, while a kLanguageDeDe voice passes as Port and gets de_DE.
  return voices == Voices::Port || (database != "tiny" && database != "tiny_16khz");
}

// Order decides for languages with two rows: the Port or LargePort row has to stand before the All
// row, which would otherwise take each voice and leave the narrower row unreachable. Since an All
// row follows every narrower one, a listed language always finds a match.
LanguageClass Find(_eTypeLanguage language, const CProperty* properties) {
  for (const LanguageClass& row : kClasses) {
    if (row.language == language && Includes(row.voices, properties)) return row;
  }
  return {};
}

}  // namespace

LanguageFactory FindLanguageFactory(_eTypeLanguage language, const CProperty* properties) {
  return Find(language, properties).factory;
}

// The view points at a string literal of the table, so it outlives the row that Find returns by
// value.
std::string_view LanguageClassName(_eTypeLanguage language, const CProperty* properties) {
  return Find(language, properties).name;
}

}  // namespace zuv
