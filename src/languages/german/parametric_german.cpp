// German for parametric voices: a tree in place of the tagger, and no rules across words.
#include "frontend/data/language_data.h"
#include "frontend/output/output_source.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/factory.h"
#include "languages/german/labels.h"
#include "languages/german/phonology.h"
#include "languages/german/pronunciation.h"
#include "languages/german/symbols.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

constexpr uint8_t kUnknownWordTag = 17;

// Works as a shorter chain than CGerman: PostNormalize settles the spelling, PoSTag asks the tree
// about that spelling, and G2P pronounces the result. Syllables, phrases and labels come from the
// same functions as in CGerman, but PostPhraseBreak is not overridden, so the class itself applies
// no aspiration or devoicing.
class CGerman_HMM final : public CLanguageDependent {
 public:
  explicit CGerman_HMM(const LanguageContext& context)
      : CLanguageDependent(context, kLexerGerman) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(german::kClasses); }

  _eTypeResult PostNormalize() override {
    for (CWord& word : utterance().words()) {
      // "Straße" becomes "Strasse" before the tree and the pronunciation see it.
      if (Contains(word.text(), "ß")) word.SetText(ReplaceAll(word.text(), "ß", "ss"));
    }
    return kResultOk;
  }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), german::kHangul);
    return kResultOk;
  }

  _eTypeResult PoSTag() override {
    const CDecisionTree& tree = data().decisionTree(0);
    // Checked ahead of the loop, so without a tree no tag changes.
    if (!tree.loaded()) return kResultNoTaggingTree;
    for (CWord& word : utterance().words()) {
      const TreeFeature features[] = {"PoS", word.text()};
      std::string_view leaf;
      const _eTypeResult result = tree.Do(features, leaf);
      // No answer is accepted and leads to kUnknownWordTag; other failures end the tagging, with
      // earlier words already tagged.
      if (result != kResultOk && result != kResultNoTreeAnswer) return result;
      // Guards front() below, which needs a leaf that is not empty.
      if (result == kResultOk && leaf.size() != 1) return kResultBadTaggingLeaf;
      // WriteGermanLabels finds question words by posTag, so it is set along with lookupTag.
      word.posTag = word.lookupTag = result == kResultOk ? leaf.front() : kUnknownWordTag;
    }
    return kResultOk;
  }

  _eTypeResult G2P() override {
    german::PronounceWordsPlainly(utterance(), data());
    return kResultOk;
  }

  _eTypeResult Syllabify() override { return german::Syllabify(utterance()); }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }
  _eTypeResult GenerateLabel() override {
    return german::WriteGermanLabels(outputSource(), labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(de_DE_HMM, CGerman_HMM)
