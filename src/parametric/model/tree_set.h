// The questions and decision trees of one stream.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "parametric/model/token_set.h"

namespace zuv {

// Both count from 0.
struct Leaf {
  size_t tree = 0;
  size_t pdf = 0;
};

class TreeSet {
 public:
  // `chunk` is the body of the stream's chunk in the tree file.
  _eTypeResult Load(ByteSpan chunk, TokenSet& tokens);

  // A stream without trees still has the pdfs of one.
  size_t treeCount() const { return std::max<size_t>(trees_.size(), 1); }
  // How many pdfs the tree's leaves need.
  size_t pdfsNeeded(size_t tree) const { return trees_.empty() ? 1 : trees_[tree].highestPdf; }

  // Walks the first tree of the state, or the first of all. Without such a tree: {0, 0}.
  Leaf Find(LabelQuery& label, std::optional<int> state) const;

 private:
  // A child above 0 is a pdf number; any other is the negated place of a later node of the tree.
  struct Node {
    uint32_t question = 0;  // of the TokenSet
    int32_t no = 0;
    int32_t yes = 0;
  };

  struct Tree {
    int state = 0;
    size_t highestPdf = 0;
    std::vector<Node> nodes;
  };

  class Parser;

  std::vector<Tree> trees_;
};

}  // namespace zuv
