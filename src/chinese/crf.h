// A linear-chain CRF over string features, as the voice's phrase-break model ("#binary,crf").
//
// Potentials are products of expf(weight), and the forward and Viterbi values are divided by the
// forward sum of each position; all in single precision, summed in label order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::chinese {

class CrfModel {
 public:
  static constexpr size_t kKeyWidth = 15;  // names are told apart by their first 15 bytes
  static constexpr std::string_view kDefaultLabel = "O";
  static constexpr std::string_view kTransitionPrefix = "@@@edge=";

  // Nothing when the file is cut short or breaks its invariants.
  static std::optional<CrfModel> Load(ByteSpan bytes);

  using Row = std::vector<std::string>;  // the names of the features that hold at one position

  // The best labels of the rows, one per row, framed by the default label at both ends; returns
  // the path's probability. With `factors`, each predecessor label's value is also multiplied by
  // its factor.
  float Evaluate(std::span<const Row> rows, std::vector<std::string>& labels,
                 std::span<const float> factors = {}) const;

  size_t labelCount() const { return labels_.size(); }
  size_t weightCount() const { return weights_.size(); }
  // The place of "O" among the labels: the file's own, or the last when the file lacks it.
  size_t defaultLabel() const { return defaultLabel_; }
  std::string_view labelName(size_t label) const { return labels_[label]; }
  // The normalised forward values of the last evaluation, by position and label.
  const std::vector<std::vector<float>>& forward() const { return forward_; }

  // The steps of an evaluation, in this order; each leaves its scratch in the model for the next.
  // Potentials of the rows, and of the end position that follows them.
  void ComputePotentials(std::span<const Row> rows) const;
  // The scaled forward pass over those potentials.
  void Forward() const;
  // The normaliser: the forward value of the default label at the end position.
  float ForwardEnd() const;
  // The best labels of the rows that the last two steps saw, one per row, and their scaled score
  // (0 before any evaluation, when the path stays empty). With `factors`, one per label, each
  // predecessor's value is raised to at least 1e-37 and multiplied by its factor.
  float Viterbi(std::vector<size_t>& path, std::span<const float> factors = {}) const;

 private:
  struct Entry {
    uint32_t label;
    uint32_t weight;
  };

  int FindFeature(std::string_view name) const;

  float Node(size_t t, size_t b) const { return node_[t * labels_.size() + b]; }
  float Transition(size_t t, size_t a, size_t b) const {
    return transition_[(t * labels_.size() + a) * labels_.size() + b];
  }

  std::vector<std::vector<Entry>> lists_;  // by feature
  std::vector<float> weights_;
  std::unordered_map<std::string, int> features_;
  std::vector<std::string> labels_;
  std::vector<int> transitionFeature_;  // by label; -1 for none
  size_t defaultLabel_ = 0;

  // The scratch of an evaluation.
  mutable size_t positions_ = 0;
  mutable std::vector<float> node_;
  mutable std::vector<float> transition_;
  mutable std::vector<std::vector<float>> forward_;
  mutable std::vector<float> scale_;
};

}  // namespace zuv::chinese
