/*
 * The image is cut into two length-prefixed parts, and each part is read into a tree that owns its
 * strings and nodes. Indexes are checked once, while reading, so that Answer can follow them
 * without checking strings again. Answer starts at node 0 and goes to the next node on a yes, or
 * jumps on a no, until it meets a leaf.
 */
#include "languages/hindi/prosody_trees.h"

#include <array>

namespace zuv::hindi {
namespace {

// One tree: strings by offset into a pool, then nodes of six bytes.
std::optional<ProsodyTree> ReadTree(ByteSpan part) {
  ByteReader in(part);
  const auto offsets = in.table<uint16_t>(in.u16());
  const ByteSpan pool = in.bytes(in.u16());
  const auto nodes = in.table<std::array<uint8_t, 6>>(in.u16());
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  std::vector<std::string> strings;
  for (const uint16_t offset : offsets) {
    const auto text = StringAt(pool, offset);
    if (!text) return std::nullopt;
    strings.emplace_back(*text);
  }
  std::vector<ProsodyTree::Node> read;
  for (const auto& bytes : nodes) {
    // The 16-bit fields have their low byte first: the bytes 3, 0, 5, 0, 12, 0 ask whether feature
    // 3 equals string 12, and go to node 5 if not.
    const ProsodyTree::Node node{bytes[0], bytes[1],
                                 static_cast<uint16_t>(bytes[2] | bytes[3] << 8),
                                 static_cast<uint16_t>(bytes[4] | bytes[5] << 8)};
    const bool leaf = node.feature == ProsodyTree::kLeaf;
    if (node.string >= strings.size() || (!leaf && node.no >= nodes.size())) return std::nullopt;
    read.push_back(node);
  }
  if (read.empty()) return std::nullopt;
  return ProsodyTree(std::move(strings), std::move(read));
}

}  // namespace

std::string_view ProsodyTree::Answer(std::span<const std::string_view> features,
                                     std::string_view fallback) const {
  constexpr uint8_t kEquals = 0;
  size_t at = 0;
  // The step limit ends a walk whose "no" links form a loop. The test of at catches a yes on the
  // last node, which leads one past the end.
  for (size_t steps = 0; steps < nodes_.size() && at < nodes_.size(); ++steps) {
    const Node& node = nodes_[at];
    if (node.feature == kLeaf) return strings_[node.string];
    const bool yes = node.question == kEquals && node.feature < features.size() &&
                     features[node.feature] == strings_[node.string];
    at = yes ? at + 1 : node.no;
  }
  return fallback;
}

_eTypeResult ReadProsodyTrees(ByteSpan image, std::optional<ProsodyTrees>& trees) {
  ByteReader in(image);
  const ByteSpan first = in.bytes(in.u16());
  const ByteSpan second = in.bytes(in.u16());
  if (!in.ok() || in.remaining() != 0) return kResultBadProsodyTrees;
  auto breaks = ReadTree(first);
  auto accents = ReadTree(second);
  if (!breaks || !accents) return kResultBadProsodyTrees;
  // Reached when both trees are good; on failure the caller's trees stay as they were.
  trees.emplace(ProsodyTrees{std::move(*breaks), std::move(*accents)});
  return kResultOk;
}

}  // namespace zuv::hindi
