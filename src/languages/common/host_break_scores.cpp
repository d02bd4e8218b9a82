/*
 * Turns a host's record into tree features and sums the leaves of the break ensemble over two
 * rounds that differ only in the value of `done`. A separate function prints the log heading.
 */
#include "languages/common/host_break_scores.h"

#include <vector>

#include "frontend/data/language_data.h"
#include "utilities/c_guard.h"

namespace zuv {
namespace {

constexpr size_t kBreakTree = 1;  // 0xd0000002

_eTypeResult AskRound(const CDecisionTree& tree, unsigned trees, const uint64_t* record,
                      float& sum) {
  // Built inside the round, not once for both, so that the changed `done` reaches the second
  // round's features.
  const std::vector<TreeFeature> features =
      tree.FeaturesOfSlots(std::span(record, kHostBreakSlots));
  for (unsigned ask = 0; ask < trees; ++ask) {
    if (const _eTypeResult result = tree.AddScore(features, kResultBadBreakLeaf, sum)) {
      return result;
    }
  }
  return kResultOk;
}

}  // namespace

_eTypeResult AskHostBreakTrees(const CLanguageData& data, long& done, unsigned trees,
                               const uint64_t* record, HostBreakSums* sums) {
  return Guard(kResultBadRequest, [&] {
    done = 0;
    // Tested before the record, so a call for no trees succeeds even with a null record and still
    // leaves `done` at 1.
    if (trees == 0) {
      done = 1;
      return kResultOk;
    }
    if (!record) return kResultBadRequest;
    const CDecisionTree& tree = data.decisionTree(kBreakTree);
    HostBreakSums local;
    HostBreakSums& sum = sums ? *sums : local;
    // A failure here returns with `done` still 0 and the second round unasked.
    if (const _eTypeResult result = AskRound(tree, trees, record, sum.firstRound)) return result;
    done = 1;
    return AskRound(tree, trees, record, sum.secondRound);
  });
}

void PrintPhraseBreakHeading(std::FILE* out, int doNotPrint) {
  if (!out || doNotPrint != 0) return;
  std::fputs("\n", out);
  std::fputs("ILanguage::PhraseBreak()\n", out);
  std::fputs("- PhraseBreak result -\n", out);
}

}  // namespace zuv
