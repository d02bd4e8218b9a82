// The Dutch of Belgium. Stress comes with the pronunciations, and stays in the ids for the markup.
#include "frontend/output/xml_writer.h"
#include "frontend/pipeline/bases/stress.h"
#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/dutch/phonemes.h"
#include "languages/factory.h"

namespace zuv {
namespace {

constexpr LanguageDescription kBelgianDutch{.lexerMode = kLexerAllLetters,
                                            .classes = kOneStressClasses,
                                            .vowelLetters = U"aeiouàáäèéëìíïòóöùúü",
                                            .yod = dutch::PHONEME_j};

constexpr std::string_view kFunctionWords[] = {
    "eens", "aan", "al",  "ben", "bij",  "dan",  "den", "door", "en",   "hem",   "hun", "ik",
    "in",   "kun", "men", "met", "mijn", "naar", "nog", "of",   "om",   "onder", "ons", "op",
    "per",  "ter", "u",   "uw",  "van",  "voor", "was", "zal",  "zich", "zijn",  "zou"};

class CBEDutch final : public CDescribedLanguage {
 public:
  explicit CBEDutch(const LanguageContext& context) : CDescribedLanguage(context, kBelgianDutch) {}

  _eTypeResult GenerateXML() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    if (utterance().words().empty()) return kResultOk;
    const OutputSource source = outputSource();
    XmlDialect dialect = XmlDialect::WithProsodyWeights(source);
    dialect.spelling.classes = classes();
    return QueueXml(ComposeXml(source, dialect), SpeakingStyle{}, labels());
  }

 private:
  void TranslateStress() override {
    for (CPhoneme& phoneme : utterance().phonemes()) {
      if (classes().bVowel(phoneme.id) && classes().bVowelStress1(phoneme.id)) {
        SetStress(phoneme, kPrimaryStress);
      }
    }
  }

  void AssignStress() override { UnstressWords(utterance(), kFunctionWords); }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(nl_BE, CBEDutch)
