// A model in the HTS file formats: decision trees over full-context labels, and the Gaussians
// ("pdfs") at their leaves.
//
// The tree file is text: questions, then for each tree a head and its nodes, parents first.
//
//   QS C-Vowel { "*-a+*","*-e+*" }
//   {*}[2]                                    the labels and the state that the tree serves
//   {
//      0 C-Vowel -1 "dur_s2_3"                node, question, "no" child, "yes" child
//     -1 L-Nasal "dur_s2_1" "dur_s2_2"        a leaf's name ends in its pdf's number, from 1
//   }
//
// The pdf file has a u32 count per tree, then per pdf the f32 means, the variances and, in a
// multi-space model, the voiced weight.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::port {

class TreeModel {
 public:
  struct Shape {
    size_t values;  // vector length times windows
    bool multiSpace;
  };

  struct Pdf {
    std::span<const float> mean;
    std::span<const float> variance;
    float voicedWeight;  // 0 unless the model is multi-space
  };

  // Nothing unless both files are sound and fit each other.
  static std::optional<TreeModel> Load(ByteSpan pdfs, std::string_view trees, Shape shape);

  // States count from 2. When no tree serves the state and label, the first one answers.
  Pdf find(size_t state, std::string_view label) const;

 private:
  class Parser;
  using Patterns = std::vector<std::string>;

  struct Node {
    bool isLeaf = false;
    size_t pdf = 0;  // of a leaf, from 0
    size_t question = 0;
    size_t no = 0;  // children come after their parent
    size_t yes = 0;
  };

  struct Tree {
    size_t state = 0;
    Patterns labels;  // none: every label
    std::vector<Node> nodes;
    std::vector<float> pdfs;
  };

  size_t pdfSize() const { return 2 * shape_.values + shape_.multiSpace; }
  bool ReadPdfs(ByteSpan pdfs);

  Shape shape_{};
  std::vector<Patterns> questions_;
  std::vector<Tree> trees_;
};

}  // namespace zuv::port
