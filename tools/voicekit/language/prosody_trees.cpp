/*
 * Compiles two lists of rules into two binary trees, each stored behind its 16-bit size.
 * CompileProsodyTrees splits the lines into trees, and WriteTree makes the nodes and a shared
 * table of their texts. The texts are views into the source, which must outlive the work.
 */
#include "voicekit/language/prosody_trees.h"

#include <map>
#include <stdexcept>

#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr uint8_t kLeaf = 255;

// A yes needs no index, since it leads to the node that follows. Only `no` is stored, and a leaf
// has its answer in `text`.
struct Node {
  uint8_t feature;
  uint16_t no;
  std::string_view text;
};

// Each rule is a chain of questions whose no goes to the next rule, then its leaf.
Bytes WriteTree(const std::vector<std::string_view>& rules) {
  std::vector<Node> nodes;
  std::vector<size_t> unresolved;
  for (const std::string_view rule : rules) {
    const size_t arrow = rule.find("->");
    if (arrow == std::string_view::npos) throw std::runtime_error("a rule without ->");
    // The no of a rule's questions is known only when the next rule starts. For "1=others 4=NN ->
    // B" and "-> N", nodes 0 and 1 get no = 3, the leaf N.
    for (size_t at : unresolved) nodes[at].no = static_cast<uint16_t>(nodes.size());
    unresolved.clear();
    for (const std::string_view condition : SplitWords(rule.substr(0, arrow))) {
      const size_t equals = condition.find('=');
      const auto feature = LeadingDigits(condition.substr(0, equals));
      if (equals == std::string_view::npos || feature.size != equals) {
        throw std::runtime_error("a condition is a number, = and a text");
      }
      unresolved.push_back(nodes.size());
      nodes.push_back({static_cast<uint8_t>(feature.value), 0, condition.substr(equals + 1)});
    }
    nodes.push_back({kLeaf, 0, Trim(rule.substr(arrow + 2))});
  }
  // Questions still open here would have nowhere to go on a no, so the last rule must have no
  // conditions.
  if (!unresolved.empty() || nodes.empty()) throw std::runtime_error("a tree must end with -> x");

  std::map<std::string_view, uint16_t> indexes;
  std::vector<std::string_view> strings;
  for (const Node& node : nodes) {
    // Equal texts are stored once, whether they belong to questions or leaves.
    if (indexes.emplace(node.text, strings.size()).second) strings.push_back(node.text);
  }
  ByteWriter out;
  out.u16(static_cast<uint16_t>(strings.size()));
  uint16_t offset = 0;
  for (const std::string_view text : strings) {
    out.u16(offset);
    offset = static_cast<uint16_t>(offset + text.size() + 1);
  }
  // One offset more than there are strings marks the end. "others", "NN", "B" and "N" give 0, 7,
  // 10, 12 and 14, each counting the closing zero.
  out.u16(offset);
  for (const std::string_view text : strings) out.cString(text);
  out.u16(static_cast<uint16_t>(nodes.size()));
  for (const Node& node : nodes) {
    out.u8(node.feature).u8(0).u16(node.no).u16(indexes.at(node.text));
  }
  return out.take();
}

}  // namespace

Bytes CompileProsodyTrees(std::string_view text) {
  std::vector<std::vector<std::string_view>> trees;
  for (const std::string_view line : SourceLines(text)) {
    // The word after "tree" is not looked at; the order alone tells which tree is which.
    if (line.starts_with("tree ")) {
      trees.emplace_back();
    } else if (trees.empty()) {
      throw std::runtime_error("rules before the first tree");
    } else {
      trees.back().push_back(line);
    }
  }
  if (trees.size() != 2) throw std::runtime_error("the prosody trees are two");
  ByteWriter out;
  for (const auto& rules : trees) {
    const Bytes tree = WriteTree(rules);
    out.u16(static_cast<uint16_t>(tree.size())).bytes(tree);
  }
  return out.take();
}

}  // namespace zuv::voicekit
