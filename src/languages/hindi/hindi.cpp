// Hindi. Devanagari is rewritten in the IT3 romanisation as soon as it is tokenized, so that the
// tags, lexicons and letter rules all read ASCII.
#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/factory.h"
#include "languages/hindi/hangul_reading.h"
#include "languages/hindi/labels.h"
#include "languages/hindi/phrasing.h"
#include "languages/hindi/reading.h"
#include "languages/hindi/syllables.h"
#include "languages/hindi/tagging.h"
#include "languages/hindi/transliteration.h"

namespace zuv {
namespace {

// A short break ends the accentual phrase, a long one the intonation phrase too.
constexpr PhrasePolicy kHindiPhrasing{.closesOn = {Break::Short, Break::Long},
                                      .pausesOn = {Break::Short, Break::Long},
                                      .closesIntonationOn = {Break::Long}};

constexpr PhonemeClasses kHindiClasses{.vowel = 0x8000, .consonant = 0x4000, .schwa = 0x2000};

class CHindi final : public CLanguageDependent {
 public:
  explicit CHindi(const LanguageContext& context) : CLanguageDependent(context, kLexerBasicLatin) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kHindiClasses); }

  // Also after a partial load, which may have replaced the trees: without them the phrases and
  // accents are left to the defaults.
  _eTypeResult _Load(CLanguageData& data) override {
    data.setModel(std::unique_ptr<hindi::ProsodyTrees>());
    const CAdditionalBinary& blob = data.additionalBinary();
    if (!blob.loaded()) return kResultNoProsodyTrees;
    std::optional<hindi::ProsodyTrees> trees;
    if (const _eTypeResult result = hindi::ReadProsodyTrees(blob.image(), trees)) return result;
    data.setModel(std::make_unique<hindi::ProsodyTrees>(std::move(*trees)));
    return kResultOk;
  }

  _eTypeResult PostTokenize() override {
    for (CToken& token : utterance().tokens()) {
      if (token.type != T_DEVANAGARI) continue;
      token.text = hindi::ToIT3(token.text);
      token.type = T_IT3;
    }
    return kResultOk;
  }

  _eTypeResult PrePoSTag() override {
    hindi::ReadHangulWords(utterance());
    return kResultOk;
  }

  _eTypeResult PoSTag() override { return hindi::TagWords(utterance(), data()); }

  _eTypeResult PreG2P() override {
    hindi::MarkWordsToSpell(utterance());
    return kResultOk;
  }

  _eTypeResult G2P() override {
    hindi::ReadWords(utterance(), data(), classes());
    return kResultOk;
  }

  _eTypeResult Syllabify() override {
    hindi::BuildSyllables(utterance(), classes());
    return kResultOk;
  }

  _eTypeResult PostSyllabify() override {
    hindi::MarkStress(utterance());
    hindi::NameEndings(utterance());
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override {
    hindi::PredictBreaks(outputSource(), trees());
    return BuildPhrases(utterance(), kHindiPhrasing);
  }

  _eTypeResult Tone() override {
    hindi::PredictAccents(outputSource(), trees());
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override {
    return WriteLabels(outputSource(), hindi::kHindiLabels, labels());
  }

 private:
  const hindi::ProsodyTrees* trees() const { return data().model<hindi::ProsodyTrees>(); }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(hi_IN, CHindi)
