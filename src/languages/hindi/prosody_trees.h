// The two small trees of a Hindi voice's prosody, kept in the language data beside the other
// sections: one says where a phrase breaks ("B") and the other which words are accented (not
// "N"). Each node asks whether a feature's text equals a string.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "utilities/byte_reader.h"
#include "zuv/result.h"

namespace zuv::hindi {

class ProsodyTree {
 public:
  struct Node {
    uint8_t feature;  // kLeaf for a leaf
    uint8_t question;
    uint16_t no;      // the node after a no; a yes goes on to the next node
    uint16_t string;  // asked about, or the answer of a leaf
  };
  static constexpr uint8_t kLeaf = 255;

  ProsodyTree(std::vector<std::string> strings, std::vector<Node> nodes)
      : strings_(std::move(strings)), nodes_(std::move(nodes)) {}

  // A missing feature or an unknown question answers no. A walk that does not reach a leaf
  // within as many steps as there are nodes answers `fallback`.
  std::string_view Answer(std::span<const std::string_view> features,
                          std::string_view fallback) const;

 private:
  std::vector<std::string> strings_;
  std::vector<Node> nodes_;
};

struct ProsodyTrees {
  ProsodyTree breaks;
  ProsodyTree accents;
};

// kResultBadProsodyTrees unless every table, string and index of both trees lies in the image.
_eTypeResult ReadProsodyTrees(ByteSpan image, std::optional<ProsodyTrees>& trees);

}  // namespace zuv::hindi
