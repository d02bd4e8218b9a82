/*
 * Words are tagged from left to right, and each choice is final: the winning tag becomes a feature
 * for the next two words. For each word the tree scores the candidates one after another, with the
 * same features but for the candidate number. EndingOf supplies the ending feature by comparing
 * the text with a fixed list.
 */
#include "languages/hindi/tagging.h"

#include <array>

namespace zuv::hindi {
namespace {

constexpr size_t kTaggingTree = 0;
// What the tagging tree was grown with where there is no next word, or no known ending.
constexpr std::string_view kAfterLastWord = "XXX";
constexpr std::string_view kNoEnding = "******";
// Positions in the feature array, which the tree's questions refer to. kEnding has to stay last,
// because the array's size is taken from it.
enum : size_t {
  kModel,
  kCandidate,
  kTemplate,
  kText,
  kNextText,
  kTagBefore,
  kTagTwoBefore,
  kEnding
};

// Longer endings first where one ends another: "aauun:gaa" before "uun:gaa".
constexpr std::string_view kEndings[] = {
    "aauun:gaa", "aauun:gii", "aaiyaan:ha", "aaiyaan:", "aaen:gii", "uun:gaa", "uun:gii", "aaiyon:",
    "iyaan:ha",  "aatiin:",   "aaen:ge",    "ataaen:",  "ataaon:",  "anaaen:", "anaaon:", "iyaan:",
    "aaegaa",    "atiin:",    "aaegii",     "en:gii",   "aaiin:",   "aaogii",  "aakara",  "aaen:",
    "aaon:",     "iyon:",     "aayaa",      "aataa",    "en:ge",    "aan:ha",  "aatii",   "uaan:",
    "aaoge",     "akara",     "aanaa",      "ataa",     "aane",     "egaa",    "atii",    "egii",
    "iin:",      "aaii",      "aate",       "aan:",     "anaa",     "anii",    "ogii",    "aaie",
    "uen:",      "uon:",      "ate",        "en:",      "on:",      "oge",     "aao",     "ane",
    "ie"};

}  // namespace

// The first match wins, so "khaataa" gives "aataa" and not "ataa". The view points into the table,
// not into the text.
std::optional<std::string_view> EndingOf(std::string_view text) {
  for (const std::string_view ending : kEndings) {
    if (text.ends_with(ending)) return ending;
  }
  return std::nullopt;
}

_eTypeResult TagWords(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& tree = data.decisionTree(kTaggingTree);
  if (!tree.loaded()) return kResultNoTaggingTree;
  std::array<TreeFeature, kEnding + 1> features{};
  features[kModel] = "PoS";
  for (CWord& word : utterance.words()) {
    features[kText] = std::string_view(word.text());
    features[kNextText] = word.next() ? std::string_view(word.next()->text()) : kAfterLastWord;
    features[kEnding] = EndingOf(word.text()).value_or(kNoEnding);
    uint32_t best = 0;
    float bestScore = 0;
    for (uint32_t candidate = 0; candidate < nPoSTags; ++candidate) {
      features[kCandidate] = candidate;
      float score = 0;
      const auto result =
          tree.Score(features, kTemplate, nPoSTagFeatureID, kResultBadTaggingLeaf, score);
      // Words before the failing one keep the tags they have just been given.
      if (result != kResultOk) return result;
      // The first candidate is taken whatever its score, so negative scores work too. On a tie the
      // lower number stays.
      if (candidate == 0 || score > bestScore) {
        best = candidate;
        bestScore = score;
      }
    }
    // Candidates count from 0 and tags from 2: candidate 2 is stored as 4, PoSTag_VFM.
    word.posTag = static_cast<uint8_t>(best + PoSTag_BEGIN);
    // The older tag has to move first, or both features would hold the new one.
    features[kTagTwoBefore] = features[kTagBefore];
    features[kTagBefore] = word.posTag;
  }
  return kResultOk;
}

}  // namespace zuv::hindi
