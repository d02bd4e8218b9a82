#include "parametric/model/tree_set.h"

#include "parametric/model/format.h"

namespace zuv {

using namespace model_format;

class TreeSet::Parser {
 public:
  Parser(TreeSet& set, TokenSet& tokens)
      : set_(set), tokens_(tokens), questions_(tokens.questionCount()) {}

  _eTypeResult ReadSection(ByteReader& in) {
    in.require(in.u32() == kSectionMark);
    ByteReader section(in.bytes(in.u32()));
    const uint32_t type = section.u32();
    if (!in.ok() || !section.ok()) return kResultBadSection;
    if (type == kQuestionsSection) return ReadQuestions(section);
    return type == kTreeSection ? ReadTree(section) : kResultUnknownSection;
  }

 private:
  static constexpr int32_t kNotAwaited = -1;

  // What lies between the start mark, which has been read, and the end mark.
  static ByteReader UpToEndMark(ByteReader& section, uint32_t mark) {
    ByteReader body(section.bytes(section.remaining() - sizeof mark));
    body.require(section.u32() == mark);
    return body;
  }

  _eTypeResult ReadQuestions(ByteReader& section) {
    if (section.u32() != kQuestionsStart) return kResultBadQuestionsStart;
    ByteReader in = UpToEndMark(section, kQuestionsEnd);
    int questionsLeft = in.i16();
    int patternsLeft = in.u16();
    while (!in.atEnd()) {
      const size_t token = in.u16();
      const auto patterns = in.table<uint16_t>(in.u16());
      patternsLeft -= static_cast<int>(patterns.size());
      in.require(--questionsLeft >= 0 && patternsLeft >= 0 && token < questions_.size());
      if (!in.ok()) break;
      patterns_.clear();
      for (const uint16_t pattern : patterns) {
        if (const auto result = tokens_.UsePattern(pattern)) return result;
        patterns_.push_back(pattern);
      }
      questions_[token] = tokens_.UseQuestion(token, patterns_);
    }
    return in.ok() ? kResultOk : kResultBadQuestions;
  }

  _eTypeResult ReadTree(ByteReader& section) {
    if (section.u32() != kTreeStart) return kResultBadTreeStart;
    ByteReader in = UpToEndMark(section, kTreeEnd);
    Tree& tree = set_.trees_.emplace_back();
    tree.state = in.u8();
    const size_t mostRecords = in.u16();
    size_t records = 0;
    AwaitNode(tree, 0);
    for (; !in.atEnd(); ++records) ReadNode(in, tree);
    const bool whole = in.ok() && records <= mostRecords && records == tree.nodes.size();
    return whole ? kResultOk : kResultBadTree;
  }

  // A record describes a node that an earlier one has named as its child, so there are no cycles.
  void ReadNode(ByteReader& in, Tree& tree) {
    const auto number = static_cast<size_t>(-in.i16());
    const auto question = static_cast<size_t>(in.i16());
    const int no = in.i16();
    const int yes = in.i16();
    const uint8_t leaves = in.u8();
    in.require(number < awaited_.size() && awaited_[number] != kNotAwaited);
    if (!in.require(question < questions_.size() && questions_[question])) return;

    const auto child = [&](int value, bool isLeaf) {
      if (!in.require(isLeaf ? value > 0 : value < 0)) return 0;
      if (!isLeaf) return -AwaitNode(tree, -value);
      tree.highestPdf = std::max<size_t>(tree.highestPdf, value);
      return value;
    };
    const int32_t place = std::exchange(awaited_[number], kNotAwaited);
    const Node node{*questions_[question], child(no, leaves & kNoIsLeaf),
                    child(yes, leaves & kYesIsLeaf)};
    tree.nodes[place] = node;
  }

  // Makes room for the node that the file calls -`number`, and returns its place.
  int32_t AwaitNode(Tree& tree, size_t number) {
    if (number >= awaited_.size()) awaited_.resize(number + 1, kNotAwaited);
    awaited_[number] = static_cast<int32_t>(tree.nodes.size());
    tree.nodes.emplace_back();
    return awaited_[number];
  }

  TreeSet& set_;
  TokenSet& tokens_;
  std::vector<std::optional<uint32_t>> questions_;  // by the token of their name
  std::vector<int32_t> awaited_;                    // the places of nodes still without a record
  std::vector<uint16_t> patterns_;                  // of the question being read
};

_eTypeResult TreeSet::Load(ByteSpan chunk, TokenSet& tokens) {
  *this = {};
  Parser parser(*this, tokens);
  for (ByteReader in(chunk); !in.atEnd();) {
    if (const auto result = parser.ReadSection(in)) return result;
  }
  return kResultOk;
}

Leaf TreeSet::Find(LabelQuery& label, std::optional<int> state) const {
  const auto tree = state ? std::ranges::find(trees_, *state, &Tree::state) : trees_.begin();
  if (tree == trees_.end()) return {};
  int32_t next = 0;
  do {
    const Node& node = tree->nodes[-next];
    next = label.YesTo(node.question) ? node.yes : node.no;
  } while (next < 0);
  return {static_cast<size_t>(tree - trees_.begin()), static_cast<size_t>(next - 1)};
}

}  // namespace zuv
