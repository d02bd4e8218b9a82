// French for parametric voices, of France and of Canada: tags from the language's tree, and liaison
// and final schwa decided while the words get their phonemes, with no rules over the sentence.
#include "frontend/data/language_data.h"
#include "frontend/output/output_source.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/process_options.h"
#include "languages/common/romance_labels.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/french/parametric_liaison.h"
#include "languages/french/pronunciation.h"
#include "languages/french/syllables.h"
#include "languages/romance/hangul_tables.h"
#include "languages/romance/phoneme_names.h"

namespace zuv {
namespace {

using namespace french;

// The vowels a parametric voice recognises besides A E I O U Y.
constexpr std::u32string_view kAccentedVowels = U"ÀÂÈÉÊËÎÏÔÖÙÛÜàâèéêëîïôöùûü";

class CFrench_HMM : public CLanguageDependent {
 public:
  explicit CFrench_HMM(const LanguageContext& context, const LiaisonIds& ids = kFranceLiaisonIds)
      : CLanguageDependent(context, kLexerFrench), ids_(ids) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kFrenchClasses); }

  // A full stop after a letter never ends the sentence by itself.
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) override {
    return false;
  }

  // The sentence is not rewritten: the rewriting automaton reads word endings here.
  _eTypeResult PreTokenize() override {
    return utterance().sentence().text.empty() ? kResultEmptySentence : kResultOk;
  }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kFrenchHangul);
    return kResultOk;
  }

  _eTypeResult PoSTag() override { return TagPartsThenLookupTags(utterance(), data()); }

  _eTypeResult PreG2P() override {
    SpellWordsWithoutVowelLetters(utterance(), kAccentedVowels);
    return kResultOk;
  }

  _eTypeResult G2P() override {
    const ParametricLiaison liaison(data(), classes(), ids_);
    PronounceFrenchWords(utterance(), data(), Reading(&liaison));
    return kResultOk;
  }

  _eTypeResult Syllabify() override { return SyllabifyFrench(utterance(), classes()); }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }

  _eTypeResult PostPhraseBreak() override {
    SetFrenchStress(utterance(), Reading(nullptr));
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::French, labels());
  }

 protected:
  // Canadian voices remove hyphens and split at apostrophes whatever the voice.
  virtual bool KeepsHyphens() const { return options().bPortVoice; }

 private:
  FrenchReading Reading(const PronunciationFinisher* finisher) const {
    return {.keepsHyphens = KeepsHyphens(),
            .classes = classes(),
            .schwa = ids_.schwa,
            .schwaMask = ids_.schwaMask,
            .finisher = finisher};
  }

  const LiaisonIds& ids_;
};

class CCAFrench final : public CFrench_HMM {
 public:
  explicit CCAFrench(const LanguageContext& context) : CFrench_HMM(context, kCanadaLiaisonIds) {}

 private:
  bool KeepsHyphens() const override { return false; }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(fr_FR_HMM, CFrench_HMM)
ZUV_DEFINE_LANGUAGE(fr_CA, CCAFrench)
