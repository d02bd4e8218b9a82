// Decision trees: each node asks one numbered question and follows the matching answer. A mismatch
// falls back to the nearest default answer on the way from the root. A leaf is a few bytes that
// only the caller understands.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <vector>

#include "frontend/data/resource.h"

namespace zuv {

// The answer to one question: a number or a text. As the other kind it is 0, or matches nothing.
class TreeFeature {
 public:
  TreeFeature() = default;
  TreeFeature(std::integral auto number) : number_(static_cast<uint32_t>(number)) {}
  // Texts are not copied.
  TreeFeature(std::string_view text) : text_(text) {}
  TreeFeature(const std::string& text) : text_(text) {}
  TreeFeature(const char* text) : text_(text) {}

  uint32_t number() const { return number_; }
  const std::optional<std::string_view>& text() const { return text_; }

 private:
  uint32_t number_ = 0;
  std::optional<std::string_view> text_;
};

enum class QuestionType : uint32_t {
  Unsigned = 1,
  UnsignedShort = 2,  // only the key's low 16 bits count
  Signed = 3,
  Text = 4,  // in a UTF-32 tree: one character
  Range = 6,
  ShortRange = 7,  // the range question of a UTF-32 tree
};

struct TreeAnswer {
  static constexpr uint32_t kDefault = 0xFFFFFFFF;
  uint32_t key;
  uint32_t next;
};

// A leaf's `first` and `count` locate its bytes, any other node's its answers.
struct ByteTreeNode {
  static constexpr uint32_t kLeaf = 0xFFFFFFFF;
  uint32_t question, first, count;
};
struct CharacterTreeNode {
  static constexpr uint16_t kLeaf = 0xFFFF;
  uint32_t first, count;
  uint16_t question, unused;
};

template <typename Node, typename Answer, typename Bound>
struct TreeTables {
  uint32_t root = 0;
  Table<QuestionType> questions;
  Table<Node> nodes;
  Table<Answer> answers;
  Table<std::array<Bound, 2>> ranges;
  Pool texts;
};

// Each Do gives kResultNoTreeAnswer when nothing matches, and sets `leaf` only on success.
// Questions beyond `features` get a TreeFeature().
class CDecisionTree : public CLanguageData_base {
 public:
  _eTypeResult Do(std::span<const TreeFeature> features, std::string_view& leaf) const;

  // A host's record of raw slots as features: where the tree asks a text, a slot holds a pointer to
  // a zero-terminated string, or null for none; elsewhere a number. The texts are not copied.
  std::vector<TreeFeature> FeaturesOfSlots(std::span<const uint64_t> slots) const;

  // Adds the answer, a big-endian float, to `score`: nothing where there is none, and `badLeaf`
  // for a leaf of another size.
  _eTypeResult AddScore(std::span<const TreeFeature> features, _eTypeResult badLeaf,
                        float& score) const;

  // For an ensemble stored as one tree, in which `treeQuestion` chooses the member: sums the leaves
  // of members 0 to `trees` - 1, which are big-endian floats. A leaf of another size gives
  // `badLeaf`.
  _eTypeResult Score(std::span<TreeFeature> features, size_t treeQuestion, uint32_t trees,
                     _eTypeResult badLeaf, float& score) const;
  // The same over the listed members, summed in that order.
  _eTypeResult Score(std::span<TreeFeature> features, size_t treeQuestion,
                     std::span<const uint32_t> members, _eTypeResult badLeaf, float& score) const;

  // Scores every candidate at once: `scores[c]` becomes what Score gives with `candidateQuestion`
  // set to c, and the result is the first failure that Score would meet, candidate by candidate.
  // Much cheaper where the members ask the candidate late.
  _eTypeResult ScoreCandidates(std::span<TreeFeature> features, size_t treeQuestion, uint32_t trees,
                               size_t candidateQuestion, _eTypeResult badLeaf,
                               std::span<float> scores) const;
  _eTypeResult ScoreCandidates(std::span<TreeFeature> features, size_t treeQuestion,
                               std::span<const uint32_t> members, size_t candidateQuestion,
                               _eTypeResult badLeaf, std::span<float> scores) const;

 private:
  void Index(ByteReader& in) override;
  template <typename Members>
  _eTypeResult SumMembers(std::span<TreeFeature> features, size_t treeQuestion,
                          const Members& members, _eTypeResult badLeaf, float& score) const;

  TreeTables<ByteTreeNode, TreeAnswer, int32_t> tables_;
};

class CDecisionTreeUTF32 : public CLanguageData_base {
 public:
  _eTypeResult Do(std::span<const TreeFeature> features, std::string_view& leaf) const;

  // For a tree that asks only about characters, one question for each; beyond `window` they are 0.
  // The answer is the leaf without its last byte, a terminator.
  std::optional<std::string_view> Do(std::u32string_view window) const;
  size_t window() const { return tables_.questions.size(); }

 private:
  void Index(ByteReader& in) override;

  TreeTables<CharacterTreeNode, TreeAnswer, int16_t> tables_;
};

// Loaded and checked, but nothing asks it.
class CDecisionTreeUTF16 : public CLanguageData_base {
 private:
  void Index(ByteReader& in) override;

  TreeTables<CharacterTreeNode, std::array<uint16_t, 2>, int8_t> tables_;
};

}  // namespace zuv
