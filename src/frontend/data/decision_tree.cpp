/*
 * Loads decision trees and walks them from the root to a leaf, whose bytes are the answer. Index
 * fills the tables through SetupDecisionTreeTables, and Walk serves byte trees and character trees
 * alike, with callbacks that fetch features and match text. A WalkPosition holds the whole state
 * of a walk, so that one can be paused, copied and resumed. The scoring methods treat one tree as
 * many members: they put a member's number into a feature, walk, and add up the floats found in
 * the leaves. ScoreCandidates uses paused walks to share the steps that do not depend on the
 * member or the candidate.
 */
#include "frontend/data/decision_tree.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <ranges>
#include <utility>
#include <vector>

#include "utilities/utf8.h"

namespace zuv {
namespace {

// Character trees read this struct straight from their data, so the order of its fields is part of
// the format. All but `root` are numbers of records.
struct TreeCounts {
  uint32_t root, questions, nodes, answers, ranges;
};

// The tables follow one another in the data, so the order of these reads matters; whatever is left
// is the pool of texts. The record types are deduced from `tables`, which lets trees with
// different records share the code.
template <typename Node, typename Answer, typename Bound>
void SetupDecisionTreeTables(ByteReader& in, const TreeCounts& counts,
                             TreeTables<Node, Answer, Bound>& tables) {
  tables.root = counts.root;
  tables.questions = in.table<QuestionType>(counts.questions);
  tables.nodes = in.table<Node>(counts.nodes);
  tables.answers = in.table<Answer>(counts.answers);
  tables.ranges = in.table<std::array<Bound, 2>>(counts.ranges);
  tables.texts = Pool(in.rest(), 0);
  for (const Node node : tables.nodes) {
    // Checks that Walk can slice without testing. The sum is made in 64 bits so that it cannot
    // wrap, and a node without answers may have any `first`, since Walk refuses it before slicing.
    // Question numbers and the nodes that answers lead to are not checked here but on the way.
    in.require(node.question == Node::kLeaf
                   ? tables.texts.HasBytes(node.first, node.count)
                   : uint64_t{node.first} + node.count <= tables.answers.size() || !node.count);
  }
}

TreeCounts ReadCharacterTreeHeader(ByteReader& in) {
  const auto counts = in.read<TreeCounts>();
  // The sixth word is passed over, so the tables start at byte 24.
  in.skip(sizeof(uint32_t));
  return counts;
}

// The default answers passed on the way. Only an unusually deep walk allocates.
class PendingDefaults {
 public:
  // Has to be spelled out, because the copy constructor below suppresses the implicit one.
  PendingDefaults() = default;
  // Copies only the defaults held, so that a paused walk is cheap to resume more than once.
  PendingDefaults(const PendingDefaults& other) : deep_(other.deep_), depth_(other.depth_) {
    // The array is left uninitialised past the depth, so nothing beyond it may be read.
    std::copy_n(other.shallow_.begin(), std::min(depth_, shallow_.size()), shallow_.begin());
  }
  PendingDefaults& operator=(const PendingDefaults&) = delete;

  bool empty() const { return depth_ == 0; }

  void Push(uint32_t node) {
    if (depth_ < shallow_.size()) {
      shallow_[depth_] = node;
    } else {
      deep_.push_back(node);
    }
    ++depth_;
  }

  // Must not be called when empty, as the depth would wrap. With 257 held, the depth falls to 256
  // and the node comes from deep_; the next call falls to 255 and reads the last place of
  // shallow_.
  uint32_t Pop() {
    if (--depth_ < shallow_.size()) return shallow_[depth_];
    const uint32_t node = deep_.back();
    deep_.pop_back();
    return node;
  }

 private:
  std::array<uint32_t, 256> shallow_;
  std::vector<uint32_t> deep_;
  size_t depth_ = 0;
};

using Match = std::optional<TreeAnswer>;

Match MatchNumber(const Table<TreeAnswer>& answers, QuestionType type, uint32_t value) {
  return Search(answers, [=](TreeAnswer answer) -> int64_t {
    // The difference wraps and is then read as signed: for the value -1 and the key 1 it is -2, so
    // the value sorts below the key. Taken as unsigned, it would sort above.
    if (type == QuestionType::Signed) return static_cast<int32_t>(value - answer.key);
    // Only the key is cut to 16 bits. A value of 0x10005 therefore does not match the key 5.
    const uint32_t key = type == QuestionType::UnsignedShort ? answer.key & 0xFFFF : answer.key;
    // In 64 bits, 0 minus the largest key stays negative instead of wrapping.
    return int64_t{value} - key;
  });
}

template <typename Bound>
Match MatchRange(const Table<TreeAnswer>& answers, const Table<std::array<Bound, 2>>& ranges,
                 uint32_t value) {
  return Search(answers, [&](TreeAnswer answer) {
    // The key of a range answer is a place in `ranges`. One past the end counts as a mismatch
    // instead of being read.
    if (answer.key >= ranges.size()) return -1;
    const auto [low, high] = ranges[answer.key];
    // In byte trees the bound is an int32_t, so 0xFFFFFFFF is looked up as -1.
    return SideOfRange(static_cast<Bound>(value), low, high);
  });
}

// The questions before which a walk pauses: none, one or two.
struct PauseBefore {
  static constexpr size_t kNone = SIZE_MAX;
  size_t question = kNone;
  size_t orQuestion = kNone;

  bool operator()(size_t asked) const { return asked == question || asked == orQuestion; }
};

// Where a walk stands: the node that it asks next, the steps taken, the defaults passed.
struct WalkPosition {
  explicit WalkPosition(uint32_t root) : index(root) {}

  uint32_t index;
  // Kept over a pause, so that a resumed walk does not get a fresh step limit.
  size_t step = 0;
  PendingDefaults defaults;
  bool paused = false;
};

// `featureOf(question)` gives the question's value, `matchText(answers, question)` the answer to a
// question of type Text. The walk pauses with kResultOk, before any node that asks a question of
// `pauseBefore`.
template <typename Node, typename Bound, typename FeatureOf, typename MatchText>
_eTypeResult Walk(const TreeTables<Node, TreeAnswer, Bound>& tree, QuestionType rangeType,
                  FeatureOf featureOf, MatchText matchText, WalkPosition& at,
                  std::string_view& leaf, PauseBefore pauseBefore = {}) {
  // Branches may share nodes, but only a cycle takes this many steps.
  const size_t stepLimit = 4 * (tree.nodes.size() + tree.answers.size());
  // A position that is resumed still has this set from its last pause. Callers read false as the
  // end of the walk, by a leaf or by a failure.
  at.paused = false;
  if (tree.nodes.empty()) return kResultTreeNodeWithoutAnswers;  // no tree was loaded
  for (; at.step < stepLimit && at.index < tree.nodes.size(); ++at.step) {
    const Node node = tree.nodes[at.index];
    if (node.question == Node::kLeaf) {
      leaf = tree.texts.Text(node.first, node.count);
      return kResultOk;
    }
    // Nothing of the position has changed for this node yet, so a resumed walk asks it afresh,
    // with the features of that moment.
    if (pauseBefore(node.question)) {
      at.paused = true;
      return kResultOk;
    }
    if (node.count == 0) return kResultTreeNodeWithoutAnswers;
    // This and an index past the last node both end in kResultBadTreeNode.
    if (node.question >= tree.questions.size()) break;

    Table<TreeAnswer> answers = tree.answers.slice(node.first, node.count);
    if (answers[0].key == TreeAnswer::kDefault) {
      // The default is kept even if another answer matches here, because a node further down may
      // find no answer and have no default of its own.
      at.defaults.Push(answers[0].next);
      // The default comes first and is taken out, so that its special key is never compared with a
      // value.
      answers = answers.slice(1, node.count - 1);
    }

    Match match;
    const QuestionType type = tree.questions[node.question];
    if (type == QuestionType::Text) {
      match = matchText(answers, node.question);
    } else if (type == rangeType) {
      // The key of such an answer leads to a pair of bounds. Byte trees pass Range as their range
      // type, and character trees ShortRange.
      match = MatchRange(answers, tree.ranges, featureOf(node.question).number());
    } else if (type >= QuestionType::Unsigned && type <= QuestionType::Signed) {
      match = MatchNumber(answers, type, featureOf(node.question).number());
    } else {
      return kResultUnknownQuestionType;
    }
    if (!match && at.defaults.empty()) return kResultNoTreeAnswer;
    // The latest default is tried first and used up. If A has a default and its match leads to B,
    // which has neither a match nor a default, the walk goes on from A's default.
    at.index = match ? match->next : at.defaults.Pop();
  }
  return kResultBadTreeNode;
}

// A whole walk in one go, for callers that need no pause.
template <typename Node, typename Bound, typename FeatureOf, typename MatchText>
_eTypeResult Walk(const TreeTables<Node, TreeAnswer, Bound>& tree, QuestionType rangeType,
                  FeatureOf featureOf, MatchText matchText, std::string_view& leaf) {
  WalkPosition root(tree.root);
  return Walk(tree, rangeType, featureOf, matchText, root, leaf);
}

// Holds a view of the features, not a copy, so the caller's array has to outlive it. A question
// past the end gets an empty feature.
auto FeaturesFrom(std::span<const TreeFeature> features) {
  return [features](size_t question) {
    return question < features.size() ? features[question] : TreeFeature();
  };
}

using ByteTreeTables = TreeTables<ByteTreeNode, TreeAnswer, int32_t>;

_eTypeResult WalkByteTree(const ByteTreeTables& tables, std::span<const TreeFeature> features,
                          WalkPosition& at, std::string_view& leaf, PauseBefore pauseBefore = {}) {
  const auto featureOf = FeaturesFrom(features);
  const Pool& keys = tables.texts;
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) -> Match {
    const auto text = featureOf(question).text();
    // A missing text matches nothing, which sends the walk to a default.
    if (!text) return std::nullopt;
    return Search(answers, [&](TreeAnswer answer) {
      // Keys and leaves share one pool. A key that is no string in it counts as a mismatch.
      return keys.HasString(answer.key) ? text->compare(keys.String(answer.key)) : -1;
    });
  };
  return Walk(tables, QuestionType::Range, featureOf, matchText, at, leaf, pauseBefore);
}

// A member's answer: none where it has none, else its big-endian float.
_eTypeResult LeafScore(_eTypeResult walked, std::string_view leaf, _eTypeResult badLeaf,
                       std::optional<float>& score) {
  score.reset();
  // A member may have nothing to say about these features. That is no failure and adds nothing to
  // a sum.
  if (walked == kResultNoTreeAnswer) return kResultOk;
  if (walked != kResultOk) return walked;
  if (leaf.size() != sizeof(float)) return badLeaf;
  // The leaf bytes 3F 80 00 00 give 1.0.
  score = std::bit_cast<float>(__builtin_bswap32(ByteReader(AsBytes(leaf)).u32()));
  return kResultOk;
}

// Adds a member's answer to `score`.
_eTypeResult AddLeaf(_eTypeResult walked, std::string_view leaf, _eTypeResult badLeaf,
                     float& score) {
  std::optional<float> value;
  const _eTypeResult result = LeafScore(walked, leaf, badLeaf, value);
  if (value) score += *value;
  return result;
}

// The first failure in the order of candidates, and of members within one.
class FirstFailure {
 public:
  void Note(_eTypeResult result, uint32_t candidate, size_t member) {
    // Needed because ScoreCandidates goes member by member. If member 0 fails for candidate 2 and
    // then member 1 for candidate 1, the second failure replaces the first, as (1, 1) comes before
    // (2, 0).
    if (result == kResultOk || (result_ != kResultOk && Place{candidate, member} >= place_)) return;
    result_ = result;
    place_ = {candidate, member};
  }
  _eTypeResult result() const { return result_; }

 private:
  using Place = std::pair<uint32_t, size_t>;
  _eTypeResult result_ = kResultOk;
  Place place_;
};

// For a member that never asks the candidate. The first candidate's failure is the one that counts.
void AddToEveryCandidate(_eTypeResult walked, std::string_view leaf, _eTypeResult badLeaf,
                         std::span<float> scores, FirstFailure& failure, size_t member) {
  // Without candidates there would have been no walk, so no failure is noted either.
  if (scores.empty()) return;
  std::optional<float> value;
  failure.Note(LeafScore(walked, leaf, badLeaf, value), 0, member);
  if (!value) return;
  for (float& score : scores) score += *value;
}

// Not a view of numbers, which the fuzzing compiler cannot build.
std::vector<uint32_t> MembersUpTo(uint32_t trees) {
  std::vector<uint32_t> all(trees);
  std::iota(all.begin(), all.end(), 0u);
  return all;
}

}  // namespace

void CDecisionTree::Index(ByteReader& in) {
  const auto header = in.read<std::array<uint32_t, 13>>();
  // Read only to move past them; the header's first word is their number.
  in.table<uint32_t>(header[0]);  // words that only the training tools read
  SetupDecisionTreeTables(in, {header[2], header[3], header[5], header[7], header[9]}, tables_);
}

_eTypeResult CDecisionTree::Do(std::span<const TreeFeature> features,
                               std::string_view& leaf) const {
  WalkPosition root(tables_.root);
  return WalkByteTree(tables_, features, root, leaf);
}

// A slot holds a number or, for a question of type Text, an address, so the caller has to fill the
// slots to suit the types in this tree.
std::vector<TreeFeature> CDecisionTree::FeaturesOfSlots(std::span<const uint64_t> slots) const {
  std::vector<TreeFeature> features(slots.size());
  for (size_t question = 0; question < slots.size(); ++question) {
    const uint64_t slot = slots[question];
    const bool asksText =
        question < tables_.questions.size() && tables_.questions[question] == QuestionType::Text;
    if (!asksText) {
      // Only the low 32 bits count. A slot of -1 becomes 0xFFFFFFFF, which a Signed question takes
      // as -1 again.
      features[question] = static_cast<uint32_t>(slot);
    } else if (slot != 0) {
      features[question] = reinterpret_cast<const char*>(static_cast<uintptr_t>(slot));
    }
  }
  return features;
}

_eTypeResult CDecisionTree::AddScore(std::span<const TreeFeature> features, _eTypeResult badLeaf,
                                     float& score) const {
  std::string_view leaf;
  const _eTypeResult walked = Do(features, leaf);
  return AddLeaf(walked, leaf, badLeaf, score);
}

// Overwrites features[treeQuestion], which must exist, and leaves the last member's number there.
// The first failure ends the sum, and `score` then holds only the members before it.
template <typename Members>
_eTypeResult CDecisionTree::SumMembers(std::span<TreeFeature> features, size_t treeQuestion,
                                       const Members& members, _eTypeResult badLeaf,
                                       float& score) const {
  score = 0.0f;
  for (const uint32_t member : members) {
    features[treeQuestion] = member;
    if (const _eTypeResult result = AddScore(features, badLeaf, score)) return result;
  }
  return kResultOk;
}

_eTypeResult CDecisionTree::Score(std::span<TreeFeature> features, size_t treeQuestion,
                                  uint32_t trees, _eTypeResult badLeaf, float& score) const {
  return SumMembers(features, treeQuestion, MembersUpTo(trees), badLeaf, score);
}

_eTypeResult CDecisionTree::Score(std::span<TreeFeature> features, size_t treeQuestion,
                                  std::span<const uint32_t> members, _eTypeResult badLeaf,
                                  float& score) const {
  return SumMembers(features, treeQuestion, members, badLeaf, score);
}

// The walk from the root is shared down to the first node that asks the member or the candidate,
// each member's from there down to its first node that asks the candidate, and only from there on
// is there a walk for each candidate. A candidate's leaves are still added in the order of the
// members.
_eTypeResult CDecisionTree::ScoreCandidates(std::span<TreeFeature> features, size_t treeQuestion,
                                            std::span<const uint32_t> members,
                                            size_t candidateQuestion, _eTypeResult badLeaf,
                                            std::span<float> scores) const {
  std::ranges::fill(scores, 0.0f);
  FirstFailure failure;
  WalkPosition common(tables_.root);
  std::string_view commonLeaf;
  // Neither feature needs a value yet, because the walk stops before reading them.
  const _eTypeResult beforeMember =
      WalkByteTree(tables_, features, common, commonLeaf, {treeQuestion, candidateQuestion});
  for (size_t place = 0; place < members.size(); ++place) {
    features[treeQuestion] = members[place];
    WalkPosition shared = common;
    std::string_view leaf = commonLeaf;
    _eTypeResult walked = beforeMember;
    // If the first walk ended in a leaf or a failure, that result holds for each member and is
    // used again. If it stopped at the candidate question, this walk stops there at once.
    if (beforeMember == kResultOk && common.paused) {
      walked = WalkByteTree(tables_, features, shared, leaf, {candidateQuestion});
    }
    if (walked != kResultOk || !shared.paused) {
      AddToEveryCandidate(walked, leaf, badLeaf, scores, failure, place);
      continue;
    }
    for (uint32_t candidate = 0; candidate < scores.size(); ++candidate) {
      features[candidateQuestion] = candidate;
      // Each candidate needs its own copy, since a walk uses up defaults and moves the index. With
      // 3 members and 10 candidates there are at most 1 + 3 + 30 walks, and only the first begins
      // at the root.
      WalkPosition resumed = shared;
      const _eTypeResult own = WalkByteTree(tables_, features, resumed, leaf);
      // `leaf` may still be the previous candidate's after a failed walk, but LeafScore looks at
      // the result first. A failure does not end the loops, since a later member may fail for an
      // earlier candidate.
      failure.Note(AddLeaf(own, leaf, badLeaf, scores[candidate]), candidate, place);
    }
  }
  return failure.result();
}

_eTypeResult CDecisionTree::ScoreCandidates(std::span<TreeFeature> features, size_t treeQuestion,
                                            uint32_t trees, size_t candidateQuestion,
                                            _eTypeResult badLeaf, std::span<float> scores) const {
  return ScoreCandidates(features, treeQuestion, MembersUpTo(trees), candidateQuestion, badLeaf,
                         scores);
}

void CDecisionTreeUTF32::Index(ByteReader& in) {
  // The header is an argument and so is read before the tables, which go on from where it leaves
  // the reader.
  SetupDecisionTreeTables(in, ReadCharacterTreeHeader(in), tables_);
}

_eTypeResult CDecisionTreeUTF32::Do(std::span<const TreeFeature> features,
                                    std::string_view& leaf) const {
  const auto featureOf = FeaturesFrom(features);
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) -> Match {
    const auto text = featureOf(question).text();
    // The text has to be exactly one character: "ab" decodes to a character of size 1 but has 2
    // bytes, so it matches nothing.
    if (!text || DecodeUtf8(*text).size != text->size()) return std::nullopt;
    return MatchNumber(answers, QuestionType::Unsigned, DecodeUtf8(*text).codePoint);
  };
  return Walk(tables_, QuestionType::ShortRange, featureOf, matchText, leaf);
}

// Question n asks for the character at place n of the window, and places past its end read as 0.
// Text questions compare code points as numbers. Any failure of the walk gives nullopt.
std::optional<std::string_view> CDecisionTreeUTF32::Do(std::u32string_view window) const {
  const auto featureOf = [window](size_t question) {
    return TreeFeature(question < window.size() ? window[question] : U'\0');
  };
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) {
    return MatchNumber(answers, QuestionType::Unsigned, featureOf(question).number());
  };
  std::string_view leaf;
  if (Walk(tables_, QuestionType::ShortRange, featureOf, matchText, leaf)) return std::nullopt;
  // The leaf's last byte is left out. For an empty leaf, the size wraps to npos and the result is
  // empty.
  return leaf.substr(0, leaf.size() - 1);
}

// Same header and order of tables as the UTF-32 tree; the record types come from this class's own
// tables_.
void CDecisionTreeUTF16::Index(ByteReader& in) {
  SetupDecisionTreeTables(in, ReadCharacterTreeHeader(in), tables_);
}

}  // namespace zuv
