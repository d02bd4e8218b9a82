// Writes the Mandarin module's letter-to-sound model (".cart"): a tree of questions per letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct CartNode {
  char type;                     // 'E', 'G', 'J', 'N', 'P' or 'S'
  int8_t k;                      // the question's offset or count
  std::vector<uint8_t> operand;  // up to 32 bytes: a set of ids, a string of ids, or two ids
};

struct CartLink {
  uint16_t node;  // a node index, or the node count and above for a leaf
  uint16_t yes;
  uint16_t no;
  uint8_t phone;  // of a leaf: the phone's place in the phone table, from 1
  uint8_t value;
};

struct CartModelSource {
  std::vector<std::string> letters;  // sorted, with "~"
  std::vector<std::string> phones;   // sorted, with "-" and "~"
  std::vector<CartNode> nodes;
  std::vector<uint32_t> roots;  // by letter id less one
  std::vector<CartLink> links;
};

Bytes WriteCartModel(const CartModelSource& model);

// A small model for tests and the test voice, set by hand: each of a to z one English phone, and
// an "e" at the end of a word silent.
CartModelSource HandSetLetterToSoundModel();

// The same model with every phone name but "-" and "~" filling its 10 bytes, without a zero, and
// every leaf value of three digits: the longest output that a letter can give.
CartModelSource LongestOutputLetterToSoundModel();

}  // namespace zuv::voicekit
