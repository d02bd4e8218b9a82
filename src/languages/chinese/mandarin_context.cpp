/*
 * Describes a word and its neighbours as a row of features and puts that row to the Mandarin
 * trees. AskInTurn has WordContext::Fill build the row anew for each tree name and stops at the
 * first tree that answers. The trees were made for this order of slots, so no feature can be
 * added, dropped or moved by itself. Fill reads the words each time, so a tag or break changed
 * between two calls shows in the second.
 */
#include "languages/chinese/mandarin_context.h"

#include "frontend/data/symbol_sets.h"
#include "languages/chinese/tags.h"

namespace zuv::mandarin {
namespace {

constexpr size_t kTagReach = 3;
constexpr size_t kCharacterSize = 3;  // of a Han character in UTF-8
constexpr std::string_view kNoWord = "0";
constexpr uint8_t kNoWordBreak = 2;

}  // namespace

uint8_t BreakClass(const CWord& word) {
  const auto code = static_cast<uint8_t>(word.breakAfter);
  return word.breakAfter == Break::Ssml || word.breakAfter == Break::SsmlSilence ? 2 : code;
}

const CWord* WordContext::At(size_t index, int offset) const {
  // Signed arithmetic lets index 0 with offset -1 become -1, which is then refused, where an
  // unsigned index would wrap.
  const auto at = static_cast<std::ptrdiff_t>(index) + offset;
  return at >= 0 && at < static_cast<std::ptrdiff_t>(words_.size()) ? words_[at] : nullptr;
}

// With a reach of 7 the row has 1 + 15 + 2 + 1 + 7 + 7 = 33 slots. The span is good only until the
// next call, which clears the same vector.
std::span<TreeFeature> WordContext::Fill(size_t index, std::string_view tree) {
  features_.clear();
  features_.emplace_back(tree);
  const int reach = static_cast<int>(reach_);
  for (int offset = -reach; offset <= reach; ++offset) {
    const CWord* word = At(index, offset);
    features_.emplace_back(word ? std::string_view(word->text()) : kNoWord);
  }
  const CWord* previous = At(index, -1);
  const CWord* next = At(index, 1);
  const auto latin = [](const CWord* w) { return !w || w->posTag == CCNChineseTags::PosTag_L; };
  const std::string& before = latin(previous) ? std::string() : previous->text();
  // Takes the last three bytes, so 中国 gives 国; the minimum keeps a shorter text from wrapping the
  // start.
  lastOfPrevious_ = latin(previous)
                        ? std::string(kNoWord)
                        : before.substr(before.size() - std::min(before.size(), kCharacterSize));
  firstOfNext_ = latin(next) ? std::string(kNoWord) : next->text().substr(0, kCharacterSize);
  features_.emplace_back(lastOfPrevious_);
  features_.emplace_back(firstOfNext_);
  features_.emplace_back(static_cast<uint32_t>(type_));
  for (int offset = -int{kTagReach}; offset <= int{kTagReach}; ++offset) {
    const CWord* word = At(index, offset);
    const auto name = word ? tags_.NameOf(word->posTag) : std::nullopt;
    features_.push_back(name ? TreeFeature(*name) : TreeFeature());
  }
  for (int offset = -int{kTagReach}; offset <= int{kTagReach}; ++offset) {
    const CWord* word = At(index, offset);
    features_.emplace_back(word ? BreakClass(*word) : kNoWordBreak);
  }
  return features_;
}

std::string_view AnswerOf(std::string_view leaf) {
  if (leaf.ends_with('\0')) leaf.remove_suffix(1);
  return leaf.substr(0, leaf.find('|'));
}

std::optional<std::string_view> AskInTurn(const CDecisionTree& tree, WordContext& context,
                                          size_t index, std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    std::string_view leaf;
    // Any failure of a tree, not just a missing answer, moves on to the next name.
    if (tree.Do(context.Fill(index, name), leaf) == kResultOk) return AnswerOf(leaf);
  }
  return std::nullopt;
}

}  // namespace zuv::mandarin
