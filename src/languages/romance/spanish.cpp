// Spanish of Spain: for port voices, with stress rules and allophones at word junctions; for
// parametric voices, with the allophones alone.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/bases/european_language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/full_stops.h"
#include "languages/common/romance_labels.h"
#include "languages/common/romance_questions.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/romance/hangul_tables.h"
#include "languages/romance/spanish_rules.h"

namespace zuv {
namespace {

using namespace spanish;

// What the tagging tree gives a word that it does not know.
constexpr uint8_t kUnknownWordTag = 17;

constexpr std::u32string_view kVowelLetters = U"aeiouyàáâãéêíóôõú";
// The vowels a parametric voice recognises besides A E I O U Y.
constexpr std::u32string_view kAccentedVowels = U"ÀÁÂÃÉÊÍÓÔÕÚàáâãéêíóôõú";

class CSpanish final : public CLanguageDependentEU {
 public:
  explicit CSpanish(const LanguageContext& context)
      : CLanguageDependentEU(context, kLexerSpanish), names_(context.data) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kSpainClasses); }

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    return !EndsWithAbbreviation(text.substr(0, offset), data().wordLexicon());
  }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kSpanishHangul);
    return kResultOk;
  }
  _eTypeResult PoSTag() override { return TagByTreeLookup(utterance(), data(), kUnknownWordTag); }
  _eTypeResult PostG2P() override {
    VocalizeLoneGlides(utterance(), classes(), names_);
    return kResultOk;
  }
  _eTypeResult Syllabify() override {
    return spanish::Syllabify(utterance(), classes(), names_, Dialect::Spain);
  }
  _eTypeResult PostSyllabify() override {
    FixStress(utterance(), names_, [this](const CWord& word) { return IsInLexicons(word); });
    return kResultOk;
  }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }
  _eTypeResult PostPhraseBreak() override {
    ApplyJunctionRules(utterance(), classes(), names_, Junctions::Port);
    return kResultOk;
  }
  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::Spanish, labels());
  }

 protected:
  const char* getWhQuestionRegexString() const override { return kSpanishWhQuestion; }
  bool isAltQuestion(std::string_view text) const override {
    return text.find(" o ") != std::string_view::npos;
  }
  std::string_view getAltConjunction() const override { return "o"; }
  bool bShowPosInXML() const override { return false; }
  bool bVowelLetter(char32_t letter) const override {
    return kVowelLetters.find(letter) != std::u32string_view::npos;
  }

 private:
  PhonemeNames names_;
};

class CSpanish_HMM final : public CLanguageDependent {
 public:
  explicit CSpanish_HMM(const LanguageContext& context)
      : CLanguageDependent(context, kLexerSpanish), names_(context.data) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kSpainClasses); }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kSpanishHangul);
    return kResultOk;
  }
  _eTypeResult PoSTag() override { return TagByTreeLookup(utterance(), data(), kUnknownWordTag); }
  _eTypeResult PreG2P() override {
    SpellWordsWithoutVowelLetters(utterance(), kAccentedVowels);
    return kResultOk;
  }
  _eTypeResult Syllabify() override {
    return spanish::Syllabify(utterance(), classes(), names_, Dialect::Spain);
  }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }
  _eTypeResult PostPhraseBreak() override {
    ApplyJunctionRules(utterance(), classes(), names_, Junctions::Parametric);
    return kResultOk;
  }
  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::Spanish, labels());
  }

 private:
  PhonemeNames names_;
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(es_ES, CSpanish)
ZUV_DEFINE_LANGUAGE(es_ES_HMM, CSpanish_HMM)
