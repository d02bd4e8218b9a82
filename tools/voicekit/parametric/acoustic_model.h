// A parametric voice's model as plain values, before it is packed into files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "parametric/model/format.h"

namespace zuv::voicekit {

// Answered with yes if any of its patterns matches the label.
struct Question {
  std::string name;
  std::vector<std::string> patterns;
};

// The root has index 0 and other nodes have negative ones. A child is such an index or, if it is
// positive, the number of one of the tree's pdfs, counted from 1.
struct TreeNode {
  int index = 0;
  size_t question = 0;
  int no = 0;
  int yes = 0;
};

struct Gaussian {
  // The static values, then the deltas, then the accelerations; for durations, frames per state.
  std::vector<float> means;
  std::vector<float> variances;
  float voicingWeight = 0;  // of log F0 only
};

struct ModelTree {
  std::vector<TreeNode> nodes;  // parents before their children
  std::vector<Gaussian> pdfs;
};

struct AcousticModel {
  std::vector<Question> questions;
  // Durations have one tree and the other streams one per state. A stream may instead have a single
  // tree without nodes, whose one pdf serves every label and state.
  std::array<std::vector<ModelTree>, kTreeStreams> streams;
  // None, or the variance of each dimension of spectrum, log F0 and aperiodicity over a sentence.
  std::vector<std::vector<float>> globalVariances;
};

}  // namespace zuv::voicekit
