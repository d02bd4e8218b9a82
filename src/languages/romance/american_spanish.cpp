// Spanish of Mexico and the United States: tags and breaks from boosted trees, and syllables
// without any stress rules. The three classes are one, so that each voice family has its own.
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/break_trees.h"
#include "languages/common/number_words.h"
#include "languages/common/romance_labels.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/romance/hangul_tables.h"
#include "languages/romance/spanish_rules.h"

namespace zuv {
namespace {

using namespace spanish;

constexpr TreeTagging kTagging{.tags = 12,
                               .treesPerTag = 20,
                               .numberWords = kSpanishNumberWords,
                               .accentedCapitals = U"ÁÉÍÑÓÚÜ"};

constexpr SentenceCounts kBreakCounts{SentenceCount::Words,          SentenceCount::Syllables,
                                      SentenceCount::SyllablesLeft,  SentenceCount::WordsFromHere,
                                      SentenceCount::SyllablesSoFar, SentenceCount::WordsSoFar};

// All the behaviour is here; the derived classes at the end only inherit the constructor, so a
// change to a step reaches all three.
class CAmericanSpanish : public CLanguageDependent {
 public:
  explicit CAmericanSpanish(const LanguageContext& context)
      : CLanguageDependent(context, kLexerSpanish), names_(context.data) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kAmericaClasses); }

  // Ignores both arguments: the answer is to break, even where an abbreviation stands before the
  // dot.
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) override {
    return true;
  }

  _eTypeResult PrePoSTag() override {
    // The Portuguese table differs from that of Spain: the initial ㅈ is "Z" here and "z" there,
    // and it has no liaisons.
    RewriteHangulWords(utterance(), kPortugueseHangul);
    return kResultOk;
  }
  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }
  _eTypeResult Syllabify() override {
    // The qualifier is needed: the bare name would find this member, which takes no arguments, and
    // not compile.
    return spanish::Syllabify(utterance(), classes(), names_, Dialect::America);
  }
  _eTypeResult PhraseBreak() override {
    // Undecided breaks are settled first, since the phrases are built from the breaks. A nonzero
    // result is a failure and ends the step before that.
    if (const _eTypeResult result = JudgeUndecidedBreaks(utterance(), data(), kBreakCounts)) {
      return result;
    }
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }
  _eTypeResult GenerateLabel() override {
    // The queue has to be started before labels go into it; if that fails, none are written.
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::Mexican, labels());
  }

 private:
  PhonemeNames names_;
};

class CMXSpanish final : public CAmericanSpanish {
  using CAmericanSpanish::CAmericanSpanish;
};
class CMXSpanish_old final : public CAmericanSpanish {
  using CAmericanSpanish::CAmericanSpanish;
};
class CUSSpanish final : public CAmericanSpanish {
  using CAmericanSpanish::CAmericanSpanish;
};

}  // namespace
}  // namespace zuv

// The first arguments are the suffixes used in the registry's table, where es_MX serves port
// voices with larger databases and es_MX_old the other Mexican ones.
ZUV_DEFINE_LANGUAGE(es_MX, CMXSpanish)
ZUV_DEFINE_LANGUAGE(es_MX_old, CMXSpanish_old)
ZUV_DEFINE_LANGUAGE(es_US, CUSSpanish)
