// Italian for parametric voices: tags and, on request, breaks from boosted trees; the default steps
// for the rest, and labels of its own.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/break_trees.h"
#include "languages/common/number_words.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/romance/hangul_tables.h"
#include "languages/romance/italian_classes.h"
#include "languages/romance/italian_labels.h"
#include "languages/romance/phoneme_names.h"
#include "zuv/switches.h"

namespace zuv {
namespace {

constexpr TreeTagging kTagging{.tags = 50, .treesPerTag = 17, .numberWords = kItalianNumberWords};

constexpr std::u32string_view kAccentedVowels = U"ÀÂÈÉÊËÌÍÎÏÒÓÔÖÙÚÛÜàâèéêëìíîïòóôöùúûü";

class CItalian_HMM final : public CLanguageDependent {
 public:
  explicit CItalian_HMM(const LanguageContext& context)
      : CLanguageDependent(context, kLexerItalian) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(italian::kClasses); }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kItalianHangul);
    return kResultOk;
  }
  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }
  _eTypeResult PreG2P() override {
    SpellWordsWithoutVowelLetters(utterance(), kAccentedVowels);
    return kResultOk;
  }
  // The host turns the trees on by clearing gCtrl_bEnabled_PhraseBreak; they still must be there.
  _eTypeResult PhraseBreak() override {
    if (!data().decisionTree(0).loaded()) return kResultNoBreakTree;
    if (gCtrl_bEnabled_PhraseBreak == 0) {
      if (const _eTypeResult result =
              JudgeUndecidedBreaks(utterance(), data(), kWordsThenSyllables)) {
        return result;
      }
    }
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }
  _eTypeResult GenerateLabel() override {
    return italian::WriteItalianLabels(outputSource(), labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(it_IT_HMM, CItalian_HMM)
