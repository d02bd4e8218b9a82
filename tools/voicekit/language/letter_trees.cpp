/*
 * Writes one tree per letter as flat tables of nodes, roots and output strings, linked by indexes
 * and offsets. ReadLetterSounds builds the simplest such trees, without questions, for
 * WriteLetterTrees to store.
 */
#include "voicekit/language/letter_trees.h"

#include <algorithm>
#include <stdexcept>

#include "voicekit/common/byte_writer.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {

Bytes WriteLetterTrees(const LetterTrees& trees) {
  // The empty output is always number 0, which the silent leaf uses.
  std::vector<std::string> outputs{""};
  ByteWriter nodes;
  for (const LetterNode& node : trees.nodes) {
    size_t operand = static_cast<uint8_t>(node.letter);
    if (node.position == LetterNode::kLeaf) {
      operand = std::ranges::find(outputs, node.phonemes) - outputs.begin();
      if (operand == outputs.size()) outputs.push_back(node.phonemes);
    }
    nodes.u8(node.position).u8(operand).u16(node.ifEqual).u16(node.otherwise);
  }
  // An operand has one byte and an index two. Operands cut short in the loop above never get out,
  // because this throws first.
  if (trees.nodes.size() > UINT16_MAX || outputs.size() > UINT8_MAX + 1) {
    throw std::runtime_error("letter trees too large");
  }

  // The data area: offsets of the outputs, roots, nodes, and the outputs written backwards.
  const size_t rootsAt = outputs.size() * sizeof(uint32_t);
  const size_t nodesAt = rootsAt + trees.roots.size() * sizeof(uint16_t);
  ByteWriter out, strings;
  out.u32(trees.width).u32(1).zeros(20).u32(rootsAt / sizeof(uint16_t)).u32(0).u32(nodesAt);
  for (const std::string& output : outputs) {
    out.u32(nodesAt + nodes.size() + strings.size());
    strings.cString(std::string(output.rbegin(), output.rend()));
  }
  for (const size_t root : trees.roots) out.u16(root);
  return out.bytes(nodes.data()).bytes(strings.data()).take();
}

LetterTrees ReadLetterSounds(std::string_view text) {
  LetterTrees trees;
  for (const auto& [letter, phonemes] : ReadWordValues(text).values) {
    if (letter.size() != 1 || letter < "a" || letter > "z") {
      throw std::runtime_error("not a letter: " + letter);
    }
    // Each root is itself a leaf. If "x k s" comes first, root 23 is node 1; letters not given
    // keep root 0 and stay silent.
    trees.roots[letter[0] - 'a'] = trees.nodes.size();
    trees.nodes.push_back({.phonemes = phonemes});
  }
  return trees;
}

}  // namespace zuv::voicekit
