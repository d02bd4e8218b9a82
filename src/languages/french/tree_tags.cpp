/*
 * Tags French words with a decision tree in two passes. CodeParts fills posTag for the whole
 * utterance first, because TagWord then reads the posTag of both neighbours, the following one
 * included, and writes lookupTag. Both go through AskByte, which turns a leaf into a one-byte
 * code. The first error ends the run and leaves the tags written so far.
 */
#include "languages/french/tree_tags.h"

#include <array>

#include "frontend/data/decision_tree.h"

namespace zuv::french {
namespace {

constexpr uint8_t kUnknownPartCode = 2;
constexpr uint8_t kUnknownWordTag = 1;
constexpr int kPartBits = 4;
// Picks the code of a word's last part out of posTag: 0x53 gives 3.
constexpr uint8_t kTagClassMask = 0x0F;

using Features = std::array<TreeFeature, 12>;

// A one-byte answer, or `unknown` where the tree has none.
_eTypeResult AskByte(const CDecisionTree& tree, const Features& features, uint8_t unknown,
                     uint8_t& code) {
  std::string_view leaf;
  const _eTypeResult result = tree.Do(features, leaf);
  // No answer is an ordinary outcome and takes the fallback; other failures go to the caller with
  // `code` untouched.
  if (result == kResultNoTreeAnswer) {
    code = unknown;
    return kResultOk;
  }
  if (result != kResultOk) return result;
  if (leaf.size() != 1) return kResultBadTaggingLeaf;
  code = static_cast<uint8_t>(leaf.front());
  return kResultOk;
}

_eTypeResult CodeParts(const CDecisionTree& tree, CWord& word) {
  Features features{};
  features[0] = "PoS";
  word.posTag = 0;
  std::string_view rest = word.text();
  while (true) {
    const size_t apostrophe = rest.find('\'');
    // An apostrophe at the very end opens no further part, so "jusqu'" is asked about whole.
    const bool more = apostrophe != std::string_view::npos && apostrophe + 1 < rest.size();
    features[3] = more ? rest.substr(0, apostrophe + 1) : rest;
    uint8_t code = 0;
    if (const _eTypeResult result = AskByte(tree, features, kUnknownPartCode, code)) return result;
    word.posTag |= code;
    if (!more) return kResultOk;
    rest.remove_prefix(apostrophe + 1);
    // Codes 5 and 3 for "l'" and "homme" make 0x50, then 0x53. The byte holds two parts, so with
    // three the first is shifted out.
    word.posTag = static_cast<uint8_t>(word.posTag << kPartBits);
  }
}

// "l'homme" is looked at as "homme".
std::string_view Stripped(const CWord* word) {
  if (!word) return "";
  const std::string_view text = word->text();
  const size_t apostrophe = text.find('\'');
  return apostrophe == std::string_view::npos ? text : text.substr(apostrophe + 1);
}

std::string_view Whole(const CWord* word) { return word ? std::string_view(word->text()) : ""; }

// From the k-th character from the end; empty for a shorter word.
std::string_view Suffix(const CWord& word, size_t characters) {
  const auto all = word.characters();
  // The count is in characters and the offset in bytes, so a suffix does not start inside an "é".
  // The count must be at least 1, or the index below would run past the end.
  if (all.size() < characters) return "";
  return std::string_view(word.text()).substr(all[all.size() - characters].offset);
}

_eTypeResult TagWord(const CDecisionTree& tree, CWord& word) {
  const CWord* previous = word.prev();
  const CWord* before = previous ? previous->prev() : nullptr;
  const CWord* next = word.next();
  Features features{};
  features[0] = "GPoS";
  features[1] = Stripped(before);
  features[2] = Stripped(previous);
  features[3] = Stripped(&word);
  features[4] = Whole(next);
  features[5] = Whole(next ? next->next() : nullptr);
  features[6] = previous ? previous->posTag & kTagClassMask : 0;
  features[7] = next ? next->posTag & kTagClassMask : 0;
  // These fill slots 8 to 11: "maison" gives "son", "ison", "aison" and "maison".
  for (size_t length = 3; length <= 6; ++length) features[length + 5] = Suffix(word, length);
  return AskByte(tree, features, kUnknownWordTag, word.lookupTag);
}

}  // namespace

_eTypeResult TagFrenchByTree(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& tree = data.decisionTree(0);
  if (!tree.loaded()) return kResultNoTaggingTree;
  for (CWord& word : utterance.words()) {
    if (const _eTypeResult result = CodeParts(tree, word)) return result;
  }
  for (CWord& word : utterance.words()) {
    if (const _eTypeResult result = TagWord(tree, word)) return result;
  }
  return kResultOk;
}

}  // namespace zuv::french
