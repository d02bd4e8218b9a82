#include "languages/thai/phrase_breaks.h"

#include <array>
#include <limits>

namespace zuv::thai {
namespace {

constexpr size_t kEnsemble = 1;  // the second decision tree of the language data
constexpr uint32_t kTrees = 35;
constexpr uint32_t kMostSyllablesWithoutModel = 20;
constexpr float kBreakOdds = 0.99f;

// The questions: the model, the tree, then for the words two before to two after the current one
// their texts, tags and syllables, the words and syllables of the phrase so far, two constants,
// and the outcome scored.
enum : size_t {
  kModel = 0,
  kTree = 1,
  kTexts = 2,
  kTags = 7,
  kSyllables = 12,
  kWordsSoFar = 17,
  kSyllablesSoFar = 18,
  kAllSet = 19,
  kOutcome = 31,
  kQuestions = 32,
};
constexpr int kSide = 2;

bool EndsPhrase(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

// The neighbour `distance` words away inside the phrase, which began at `first`.
const CWord* Neighbour(const CWord& word, int distance, const CWord& first) {
  const CWord* at = &word;
  for (; distance < 0 && at; ++distance) at = at == &first ? nullptr : at->prev();
  for (; distance > 0 && at; --distance) at = EndsPhrase(*at) ? nullptr : at->next();
  return at;
}

void Describe(const CWord& word, const CWord& first,
              std::array<TreeFeature, kQuestions>& features) {
  for (int distance = -kSide; distance <= kSide; ++distance) {
    const size_t slot = static_cast<size_t>(distance + kSide);
    const CWord* neighbour = Neighbour(word, distance, first);
    features[kTexts + slot] = neighbour      ? std::string_view(neighbour->text())
                              : distance < 0 ? "BEG"
                                             : "END";
    features[kTags + slot] = neighbour ? neighbour->posTag : 0;
    features[kSyllables + slot] = neighbour ? neighbour->syllables().size() : 0;
  }
}

}  // namespace

_eTypeResult PredictPhraseBreaks(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& ensemble = data.decisionTree(kEnsemble);
  if (!ensemble.loaded()) return kResultNoBreakTree;
  std::array<TreeFeature, kQuestions> features{};
  features[kModel] = "SPB";
  features[kAllSet] = features[kAllSet + 1] = std::numeric_limits<uint32_t>::max();
  const CWord* first = utterance.words().first();
  uint32_t words = 0, syllables = 0;
  for (CWord& word : utterance.words()) {
    if (word.prev() && EndsPhrase(*word.prev())) {
      first = &word;
      words = syllables = 0;
    }
    ++words;
    syllables += word.syllables().size();
    if (syllables <= kMostSyllablesWithoutModel) continue;
    Describe(word, *first, features);
    features[kWordsSoFar] = words;
    features[kSyllablesSoFar] = syllables;
    float noBreak = 0, isBreak = 0;
    features[kOutcome] = 0;
    if (const auto result = ensemble.Score(features, kTree, kTrees, kResultBadBreakLeaf, noBreak))
      return result;
    features[kOutcome] = 1;
    if (const auto result = ensemble.Score(features, kTree, kTrees, kResultBadBreakLeaf, isBreak))
      return result;
    if (word.breakAfter != Break::Undecided) continue;
    word.breakAfter = isBreak > kBreakOdds * noBreak ? Break::Short : Break::None;
  }
  return kResultOk;
}

}  // namespace zuv::thai
