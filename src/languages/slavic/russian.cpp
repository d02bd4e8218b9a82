// Russian: tags and breaks from boosted trees, and labels of its own.
#include <vector>

#include "frontend/markup/token_types.h"
#include "frontend/output/linked_labels.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/break_trees.h"
#include "languages/common/number_words.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/slavic/russian_foreign_words.h"

namespace zuv {
namespace {

using namespace field;

constexpr PhonemeClasses kClasses{
    .semiVowel = 0x2000, .vowel = 0x8000, .consonant = 0x4000, .primaryStress = 0x8100};

// Stored trees expect no Russian word to count as a number: they were made with these.
constexpr auto& kNumberWords = kPortugueseNumberWords;

constexpr TreeTagging kTagging{
    .tags = 46, .treesPerTag = 17, .numberWords = kNumberWords, .candidateQuestion = 33};

constexpr uint32_t kBreakTreesPerAnswer = 44;
constexpr double kShortBreakOdds = 1.0;
// Questions besides those of BreakTrees.
enum : uint32_t { kTokensBefore = 31, kTokensAfter, kAnswerQuestion };

constexpr FieldRule kLabelRules[] = {
    {.fields = {a1, b1, c1}, .most = 1},
    {.fields = {a3, c3}, .ifMissing = 0},
    {.fields = {b16}, .ifMissing = "nv"},
};
// Only p1 to p5 are filled in. The rest is fixed text, so a pause carries no counts or positions.
constexpr LabelLayout kPauseLabel =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x@x=x/T:x";
constexpr LinkedLabelDialect kLabels{
    .opening = kPauseLabel,
    .pause = kPauseLabel,
    .phone =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a3}/B:{b1}-{b3}@{b4}-{b5}|{b16}"
        "/C:{c1}+{c3}/D:{d1}/E:{e1}+{e2}@{e3}+{e4}/F:{f1}/H:{h2}@{h3}={h4}/T:{t1}",
    .rules = kLabelRules};

// How many word tokens lie between one and the nearest comma or full stop on each side.
struct PlaceInClause {
  uint32_t before = 0;
  uint32_t after = 0;
};

// A clause is only counted at first, because `after` is not known until it ends. Three words, a
// comma and two words give {0,2}, {1,1}, {2,0}, {0,1}, {1,0}.
std::vector<PlaceInClause> PlacesOfWordTokens(const CUtterance& utterance) {
  std::vector<PlaceInClause> places;
  uint32_t inClause = 0;
  const auto closeClause = [&] {
    for (uint32_t i = 0; i < inClause; ++i) places.push_back({i, inClause - 1 - i});
    inClause = 0;
  };
  for (const CToken& token : utterance.tokens()) {
    // Relies on the order of the token types: all from T_NUMBER to T_CYRILLIC count as words. A
    // type outside this range that is neither comma nor full stop is ignored and does not end the
    // clause.
    if (token.type >= T_NUMBER && token.type <= T_CYRILLIC) ++inClause;
    if (token.type == T_COMMA || token.type == T_DOT) closeClause();
  }
  // The last clause may have no mark after it. If it had one, the count is already 0 and this adds
  // nothing.
  closeClause();
  return places;
}

_eTypeResult PredictBreaks(CUtterance& utterance, const CLanguageData& data) {
  BreakTrees trees(utterance, data, kBreakTreesPerAnswer, kAnswerQuestion);
  if (!trees.loaded()) return kResultNoBreakTree;

  // Words are paired with tokens in order. A number makes several words, so tokens may run out.
  const std::vector<PlaceInClause> places = PlacesOfWordTokens(utterance);
  auto nextPlace = places.begin();
  for (CWord& word : utterance.words()) {
    // A word left without a token gets 0 on both sides, as if it were alone in its clause.
    const PlaceInClause place = nextPlace == places.end() ? PlaceInClause{} : *nextPlace++;
    trees[kTokensBefore] = place.before;
    trees[kTokensAfter] = place.after;
    Break verdict = Break::None;
    if (const _eTypeResult result = trees.JudgeNext(word, kShortBreakOdds, verdict)) return result;
    // A break that was settled before this step wins over the trees, though they are asked about
    // every word.
    if (word.breakAfter == Break::Undecided) word.breakAfter = verdict;
  }
  return kResultOk;
}

// The steps pass their results on through the utterance: foreign words are rewritten before
// tagging, and breaks are decided before phrases are built.
class CRussian final : public CLanguageDependent {
 public:
  explicit CRussian(const LanguageContext& context)
      : CLanguageDependent(context, kLexerBasicLatin) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kClasses); }

  _eTypeResult PrePoSTag() override {
    // Words with Latin letters get phoneme names as their text and become Given, so later steps no
    // longer see their spelling. Words already Given or Spelled keep their text in that pass.
    russian::RewriteForeignWords(utterance(), data());
    return kResultOk;
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }

  _eTypeResult PhraseBreak() override {
    // Phrases are cut at the breaks, so a failure here must return before BuildPhrases works on
    // undecided ones.
    if (const _eTypeResult result = PredictBreaks(utterance(), data())) return result;
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteLinkedLabels(outputSource(), kLabels, labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(ru_RU, CRussian)
