/*
 * Gives each word its part-of-speech tags by asking decision trees, in three ways. One looks the
 * word's text up in a single tree. One tags the parts around apostrophes and then asks the same
 * tree again with the neighbours' results. The last describes the word by its context, affixes,
 * capital and nearby numbers, and takes the best scored candidate. The questions sit at fixed
 * positions that the stored trees refer to, so their order must not change.
 */
#include "languages/common/tree_tagging.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "languages/common/word_trees.h"
#include "utilities/ascii.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

constexpr uint8_t kFirstTag = 16;
// Four prefixes and four suffixes fill questions 12 to 19, right up to kCapital at 20. A longer
// affix would run into it.
constexpr size_t kLongestAffix = 4;

// Questions besides those of WordTrees.
constexpr size_t kAffixes = 12;  // the first letter, the last, the first two, the last two...
constexpr size_t kCapital = 20;
constexpr size_t kAfterNumber = 21;
constexpr size_t kNumber = 22;

// `text` is the word's text, or a copy of the same length.
void DescribeAffixes(const CWord& word, std::string_view text, const TreeTagging& tagging,
                     WordTrees& trees) {
  // Offsets come from the word's own characters but cut `text`, hence the equal length. They are
  // byte offsets, so in "état" the first letter is the two bytes of "é". A word of two letters has
  // an empty prefix and the missing suffix for the counts 3 and 4.
  const std::span<const WordCharacter> letters = word.characters();
  const std::string_view missingSuffix =
      letters.empty() ? tagging.emptyWordSuffix : tagging.shortSuffix;
  for (size_t count = 1, question = kAffixes; count <= kLongestAffix; ++count) {
    const bool fits = count <= letters.size();
    trees[question++] =
        fits ? text.substr(0, letters[count - 1].offset + letters[count - 1].size) : "";
    trees[question++] = fits ? text.substr(letters[letters.size() - count].offset) : missingSuffix;
  }
}

TreeFeature CapitalOf(const CWord& word, const TreeTagging& tagging) {
  constexpr int kNoCharacter = -1;
  // Only the Ascii question tells an empty word, -1, from one with no capital, 0.
  if (tagging.capital == CapitalQuestion::Never) return 0;
  if (word.characters().empty()) {
    return tagging.capital == CapitalQuestion::Ascii ? kNoCharacter : 0;
  }
  const char32_t first = word.characters().front().codePoint;
  if (IsAsciiUpper(first) || (tagging.smallLettersAsCapitals && IsAsciiLower(first))) return 1;
  return tagging.capital == CapitalQuestion::LatinOrAccented &&
         tagging.accentedCapitals.find(first) != std::u32string_view::npos;
}

// The texts that the trees are asked with: the words' own, or copies in small letters.
class TaggedTexts {
 public:
  TaggedTexts(const CUtterance& utterance, const TreeTagging& tagging)
      : lowers_(tagging.lowersAscii) {
    if (!lowers_) return;
    lowered_.reserve(utterance.words().size());
    for (const CWord& word : utterance.words()) {
      // The outside marker keeps its case, so that it can still be recognised among the lowered
      // texts.
      lowered_.push_back(word.text() == tagging.outside ? word.text() : AsciiLower(word.text()));
      index_.emplace(&word, lowered_.size() - 1);
    }
  }

  // The words must be those present at construction; when lowering, a word added later makes at()
  // throw. The views point into this object or the words, which must outlive their use.
  std::string_view operator()(const CWord& word) const {
    return lowers_ ? std::string_view(lowered_[index_.at(&word)]) : std::string_view(word.text());
  }

 private:
  bool lowers_;
  std::vector<std::string> lowered_;
  std::unordered_map<const CWord*, size_t> index_;
};

// The first candidate is taken, and a later one only with a strictly greater score.
_eTypeResult FindBestTag(WordTrees& trees, std::span<float> scores, uint8_t& tag) {
  if (const _eTypeResult result = trees.ScoreCandidates("PoS", scores)) return result;
  // With no candidates the tag keeps the caller's value. Otherwise the index is shifted, so
  // candidate 3 becomes tag 19.
  const auto best = std::ranges::max_element(scores);
  if (best != scores.end()) tag = static_cast<uint8_t>(kFirstTag + (best - scores.begin()));
  return kResultOk;
}

// The leaf of a lookup tree: one byte, or `unknown` where the tree has none.
_eTypeResult AskForByte(const CDecisionTree& tree, std::span<const TreeFeature> features,
                        uint8_t unknown, uint8_t& code) {
  std::string_view leaf;
  const _eTypeResult result = tree.Do(features, leaf);
  // Having no answer is an ordinary result here and not an error; other failures go back to the
  // caller. An empty leaf is as bad as one of several bytes.
  if (result == kResultNoTreeAnswer) {
    code = unknown;
    return kResultOk;
  }
  if (result != kResultOk) return result;
  if (leaf.size() != 1) return kResultBadTaggingLeaf;
  code = static_cast<uint8_t>(leaf[0]);
  return kResultOk;
}

constexpr char kApostrophe = '\'';

// What the French trees know of a part and of a word.
constexpr uint8_t kUnknownPart = 2;
constexpr uint8_t kUnknownWord = 1;
constexpr size_t kPartQuestion = 3;
// The texts without their elided part take 1 to 3, whole texts 4 and 5, neighbours' tags 6 and 7,
// endings 8 to 11. Position 3 is also kPartQuestion, as the two kinds of question are asked
// separately.
enum : size_t { kStrippedTexts = 1, kWholeTexts = 4, kNeighbourTags = 6, kEndings = 8 };
constexpr size_t kShortestEnding = 3;
constexpr size_t kEndingCount = 4;
constexpr size_t kFrenchQuestions = kEndings + kEndingCount;
constexpr uint8_t kHalfTag = 0x0F;

// Each part keeps its apostrophe: "l'" and "homme". With more, the last two parts count. The tag
// starts from 0, so a failing tree leaves the codes of the parts before it.
_eTypeResult TagParts(CWord& word, const CDecisionTree& tree,
                      std::array<TreeFeature, kFrenchQuestions>& features) {
  constexpr int kPartBits = 4;
  std::string_view rest = word.text();
  word.posTag = 0;
  while (true) {
    const size_t apostrophe = rest.find(kApostrophe);
    // An apostrophe at the very end does not divide, so no empty part is ever asked about.
    const bool divides = apostrophe != std::string_view::npos && apostrophe + 1 < rest.size();
    features[kPartQuestion] = divides ? rest.substr(0, apostrophe + 1) : rest;
    uint8_t code = 0;
    if (const _eTypeResult result = AskForByte(tree, features, kUnknownPart, code)) return result;
    // Codes must fit in four bits, or they would mix with the part before. Parts coded 3 and 5
    // give 0x35; with a part coded 1 in front the result is still 0x35, because the shift pushes
    // the oldest out of the byte.
    word.posTag |= code;
    if (!divides) return kResultOk;
    rest.remove_prefix(apostrophe + 1);
    word.posTag = static_cast<uint8_t>(word.posTag << kPartBits);
  }
}

std::string_view AfterApostrophe(const CWord* word) {
  if (!word) return "";
  const std::string_view text = word->text();
  const size_t apostrophe = text.find(kApostrophe);
  // Cuts at the first apostrophe only, and a text that ends in its only apostrophe leaves nothing.
  return apostrophe == std::string_view::npos ? text : text.substr(apostrophe + 1);
}

void DescribeWordAndParts(const CWord& word, std::array<TreeFeature, kFrenchQuestions>& features) {
  const CWord* before = word.prev();
  const CWord* after = word.next();
  features[kStrippedTexts] = AfterApostrophe(before ? before->prev() : nullptr);
  features[kStrippedTexts + 1] = AfterApostrophe(before);
  features[kStrippedTexts + 2] = AfterApostrophe(&word);
  features[kWholeTexts] = after ? std::string_view(after->text()) : "";
  const CWord* afterNext = after ? after->next() : nullptr;
  features[kWholeTexts + 1] = afterNext ? std::string_view(afterNext->text()) : "";
  // The low half of a tag is the code of the word's last part, so "l'homme" is seen by its
  // neighbours as "homme".
  features[kNeighbourTags] = before ? before->posTag & kHalfTag : 0;
  features[kNeighbourTags + 1] = after ? after->posTag & kHalfTag : 0;
  const std::string_view text = word.text();
  const std::span<const WordCharacter> letters = word.characters();
  // Endings of three to six letters: "homme" gives "mme", "omme", "homme" and an empty text.
  for (size_t i = 0; i < kEndingCount; ++i) {
    const size_t count = kShortestEnding + i;
    features[kEndings + i] =
        count <= letters.size() ? text.substr(letters[letters.size() - count].offset) : "";
  }
}

}  // namespace

_eTypeResult TagByTreeLookup(CUtterance& utterance, const CLanguageData& data, uint8_t unknown) {
  const CDecisionTree& tree = data.decisionTree(0);
  if (!tree.loaded()) return kResultNoTaggingTree;
  std::array<TreeFeature, 3> features{"PoS"};
  for (CWord& word : utterance.words()) {
    features[1] = std::string_view(word.text());
    uint8_t code = 0;
    if (const _eTypeResult result = AskForByte(tree, features, unknown, code)) return result;
    // Both tags get the same code. After a failure the words before this one keep theirs.
    word.posTag = word.lookupTag = code;
  }
  return kResultOk;
}

_eTypeResult TagPartsThenLookupTags(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& tree = data.decisionTree(0);
  if (!tree.loaded()) return kResultNoTaggingTree;
  std::array<TreeFeature, kFrenchQuestions> parts{"PoS"};
  for (CWord& word : utterance.words()) {
    if (const _eTypeResult result = TagParts(word, tree, parts)) return result;
  }
  std::array<TreeFeature, kFrenchQuestions> window{"GPoS"};
  // Needs a pass of its own, because each word asks for the tag of the word after it. The first
  // question, "GPoS" instead of "PoS", tells the shared tree which kind of answer is wanted.
  for (CWord& word : utterance.words()) {
    DescribeWordAndParts(word, window);
    uint8_t code = 0;
    if (const _eTypeResult result = AskForByte(tree, window, kUnknownWord, code)) return result;
    word.lookupTag = code;
  }
  return kResultOk;
}

_eTypeResult TagByTrees(CUtterance& utterance, const CLanguageData& data,
                        const TreeTagging& tagging) {
  WordTrees trees(
      data, {tagging.treesPerTag, tagging.candidateQuestion, kResultBadTaggingLeaf, tagging.trees});
  if (!trees.loaded()) return kResultNoTaggingTree;

  const TaggedTexts texts(utterance, tagging);
  std::vector<float> scores(tagging.tags);
  bool afterNumber = false;
  for (CWord& word : utterance.words()) {
    // The list must be sorted by FoldedLess for the binary search to work. The word's own text is
    // looked up, not the lowered copy.
    const bool number = std::binary_search(tagging.numberWords.begin(), tagging.numberWords.end(),
                                           std::string_view(word.text()), FoldedLess());
    if (!tagging.keepsGivenTags || word.posTag == kUntagged) {
      trees.DescribeTexts(word, tagging.outside, texts);
      DescribeAffixes(word, texts(word), tagging, trees);
      trees[kCapital] = CapitalOf(word, tagging);
      trees[kAfterNumber] = afterNumber;
      trees[kNumber] = number;
      uint8_t tag = kUntagged;
      if (const _eTypeResult result = FindBestTag(trees, scores, tag)) return result;
      word.posTag = tag;
    }
    word.lookupTag = word.posTag;
    // Also set for words that kept a given tag, so the word after a number knows of it either way.
    afterNumber = number;
  }
  return kResultOk;
}

}  // namespace zuv
