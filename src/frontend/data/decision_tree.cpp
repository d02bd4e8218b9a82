#include "frontend/data/decision_tree.h"

#include <bit>
#include <numeric>
#include <ranges>
#include <vector>

#include "utilities/utf8.h"

namespace zuv {
namespace {

struct TreeCounts {
  uint32_t root, questions, nodes, answers, ranges;
};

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
    in.require(node.question == Node::kLeaf
                   ? tables.texts.HasBytes(node.first, node.count)
                   : uint64_t{node.first} + node.count <= tables.answers.size() || !node.count);
  }
}

TreeCounts ReadCharacterTreeHeader(ByteReader& in) {
  const auto counts = in.read<TreeCounts>();
  in.skip(sizeof(uint32_t));
  return counts;
}

// The default answers passed on the way. Only an unusually deep walk allocates.
class PendingDefaults {
 public:
  bool empty() const { return depth_ == 0; }

  void Push(uint32_t node) {
    if (depth_ < shallow_.size()) {
      shallow_[depth_] = node;
    } else {
      deep_.push_back(node);
    }
    ++depth_;
  }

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
    if (type == QuestionType::Signed) return static_cast<int32_t>(value - answer.key);
    const uint32_t key = type == QuestionType::UnsignedShort ? answer.key & 0xFFFF : answer.key;
    return int64_t{value} - key;
  });
}

template <typename Bound>
Match MatchRange(const Table<TreeAnswer>& answers, const Table<std::array<Bound, 2>>& ranges,
                 uint32_t value) {
  return Search(answers, [&](TreeAnswer answer) {
    if (answer.key >= ranges.size()) return -1;
    const auto [low, high] = ranges[answer.key];
    return SideOfRange(static_cast<Bound>(value), low, high);
  });
}

// `featureOf(question)` gives the question's value, `matchText(answers, question)` the answer to a
// question of type Text.
template <typename Node, typename Bound, typename FeatureOf, typename MatchText>
_eTypeResult Walk(const TreeTables<Node, TreeAnswer, Bound>& tree, QuestionType rangeType,
                  FeatureOf featureOf, MatchText matchText, std::string_view& leaf) {
  // Branches may share nodes, but only a cycle takes this many steps.
  const size_t stepLimit = 4 * (tree.nodes.size() + tree.answers.size());
  PendingDefaults defaults;
  uint32_t index = tree.root;
  for (size_t step = 0; step < stepLimit && index < tree.nodes.size(); ++step) {
    const Node node = tree.nodes[index];
    if (node.question == Node::kLeaf) {
      leaf = tree.texts.Text(node.first, node.count);
      return kResultOk;
    }
    if (node.count == 0) return kResultTreeNodeWithoutAnswers;
    if (node.question >= tree.questions.size()) break;

    Table<TreeAnswer> answers = tree.answers.slice(node.first, node.count);
    if (answers[0].key == TreeAnswer::kDefault) {
      defaults.Push(answers[0].next);
      answers = answers.slice(1, node.count - 1);
    }

    Match match;
    const QuestionType type = tree.questions[node.question];
    if (type == QuestionType::Text) {
      match = matchText(answers, node.question);
    } else if (type == rangeType) {
      match = MatchRange(answers, tree.ranges, featureOf(node.question).number());
    } else if (type >= QuestionType::Unsigned && type <= QuestionType::Signed) {
      match = MatchNumber(answers, type, featureOf(node.question).number());
    } else {
      return kResultUnknownQuestionType;
    }
    if (!match && defaults.empty()) return kResultNoTreeAnswer;
    index = match ? match->next : defaults.Pop();
  }
  return kResultBadTreeNode;
}

auto FeaturesFrom(std::span<const TreeFeature> features) {
  return [features](size_t question) {
    return question < features.size() ? features[question] : TreeFeature();
  };
}

}  // namespace

void CDecisionTree::Index(ByteReader& in) {
  const auto header = in.read<std::array<uint32_t, 13>>();
  in.table<uint32_t>(header[0]);  // words that only the training tools read
  SetupDecisionTreeTables(in, {header[2], header[3], header[5], header[7], header[9]}, tables_);
}

_eTypeResult CDecisionTree::Do(std::span<const TreeFeature> features,
                               std::string_view& leaf) const {
  const auto featureOf = FeaturesFrom(features);
  const Pool& keys = tables_.texts;
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) -> Match {
    const auto text = featureOf(question).text();
    if (!text) return std::nullopt;
    return Search(answers, [&](TreeAnswer answer) {
      return keys.HasString(answer.key) ? text->compare(keys.String(answer.key)) : -1;
    });
  };
  return Walk(tables_, QuestionType::Range, featureOf, matchText, leaf);
}

template <typename Members>
_eTypeResult CDecisionTree::SumMembers(std::span<TreeFeature> features, size_t treeQuestion,
                                       const Members& members, _eTypeResult badLeaf,
                                       float& score) const {
  score = 0.0f;
  for (const uint32_t member : members) {
    features[treeQuestion] = member;
    std::string_view leaf;
    const _eTypeResult result = Do(features, leaf);
    if (result == kResultNoTreeAnswer) continue;
    if (result != kResultOk) return result;
    if (leaf.size() != sizeof(float)) return badLeaf;
    score += std::bit_cast<float>(__builtin_bswap32(ByteReader(AsBytes(leaf)).u32()));
  }
  return kResultOk;
}

_eTypeResult CDecisionTree::Score(std::span<TreeFeature> features, size_t treeQuestion,
                                  uint32_t trees, _eTypeResult badLeaf, float& score) const {
  // Not a view of numbers, which the fuzzing compiler cannot build.
  std::vector<uint32_t> all(trees);
  std::iota(all.begin(), all.end(), 0u);
  return SumMembers(features, treeQuestion, all, badLeaf, score);
}

_eTypeResult CDecisionTree::Score(std::span<TreeFeature> features, size_t treeQuestion,
                                  std::span<const uint32_t> members, _eTypeResult badLeaf,
                                  float& score) const {
  return SumMembers(features, treeQuestion, members, badLeaf, score);
}

void CDecisionTreeUTF32::Index(ByteReader& in) {
  SetupDecisionTreeTables(in, ReadCharacterTreeHeader(in), tables_);
}

_eTypeResult CDecisionTreeUTF32::Do(std::span<const TreeFeature> features,
                                    std::string_view& leaf) const {
  const auto featureOf = FeaturesFrom(features);
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) -> Match {
    const auto text = featureOf(question).text();
    if (!text || DecodeUtf8(*text).size != text->size()) return std::nullopt;
    return MatchNumber(answers, QuestionType::Unsigned, DecodeUtf8(*text).codePoint);
  };
  return Walk(tables_, QuestionType::ShortRange, featureOf, matchText, leaf);
}

std::optional<std::string_view> CDecisionTreeUTF32::Do(std::u32string_view window) const {
  const auto featureOf = [window](size_t question) {
    return TreeFeature(question < window.size() ? window[question] : U'\0');
  };
  const auto matchText = [&](const Table<TreeAnswer>& answers, size_t question) {
    return MatchNumber(answers, QuestionType::Unsigned, featureOf(question).number());
  };
  std::string_view leaf;
  if (Walk(tables_, QuestionType::ShortRange, featureOf, matchText, leaf)) return std::nullopt;
  return leaf.substr(0, leaf.size() - 1);
}

void CDecisionTreeUTF16::Index(ByteReader& in) {
  SetupDecisionTreeTables(in, ReadCharacterTreeHeader(in), tables_);
}

}  // namespace zuv
