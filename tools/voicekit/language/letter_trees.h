// Writes the letter-to-sound model that has one binary tree for each of the letters a to z
// (CCART_FG2P).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct LetterNode {
  static constexpr uint8_t kLeaf = 0xFF;

  // Which neighbour is tested: with a width of 3, 0 to 2 are the letters before and 3 to 5 those
  // after. A word is padded with one '#' and then '0'.
  uint8_t position = kLeaf;
  char letter = 0;
  size_t ifEqual = 0;  // indexes of nodes
  size_t otherwise = 0;
  std::string phonemes{};  // of a leaf: names between blanks, or none
};

struct LetterTrees {
  uint32_t width = 3;
  std::vector<LetterNode> nodes = std::vector<LetterNode>(1);  // the first is a silent leaf
  std::array<size_t, 26> roots{};
};

// Throws std::runtime_error for more than 65,535 nodes or 255 different leaves.
Bytes WriteLetterTrees(const LetterTrees& trees);

// Trees that read each letter one way, from lines such as "x k s".
LetterTrees ReadLetterSounds(std::string_view text);

}  // namespace zuv::voicekit
