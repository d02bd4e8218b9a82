/*
 * Labels a sequence of feature rows with the most probable path through a linear chain. Load reads
 * names, lists and weights and rejects a file whose counts disagree. Evaluate then runs
 * ComputePotentials, Forward and Viterbi in that order, each reading the scratch of the one
 * before. That scratch is mutable, so const evaluations of one model must not overlap. Position t
 * = rows.size() is an extra end position with no features of its own, where the path must return
 * to the default label.
 */
#include "chinese/crf.h"

#include <cmath>

namespace zuv::chinese {
namespace {

constexpr std::string_view kMagic = "#binary,crf";
constexpr size_t kLongestLabel = 23;  // the transition feature's name fits 32 bytes
constexpr float kNoPredecessor = -10000.0f;
constexpr float kSmallestPredecessor = 1e-37f;

std::string Key(std::string_view name) { return std::string(name.substr(0, CrfModel::kKeyWidth)); }

std::optional<std::vector<std::string>> ReadNames(ByteReader& in) {
  const int32_t count = in.i32();
  // Each name takes at least its length byte, so a count above the bytes left cannot be right and
  // is refused before the vector is allocated.
  if (!in.require(count >= 0 && static_cast<uint64_t>(count) <= in.remaining()))
    return std::nullopt;
  std::vector<std::string> names(count);
  for (auto& name : names) name = in.text(in.u8());
  if (!in.ok()) return std::nullopt;
  return names;
}

}  // namespace

std::optional<CrfModel> CrfModel::Load(ByteSpan bytes) {
  ByteReader in(bytes);
  if (in.text(kMagic.size()) != kMagic) return std::nullopt;
  CrfModel model;
  const auto features = ReadNames(in);
  auto labels = features ? ReadNames(in) : std::nullopt;
  if (!labels || features->size() < 2 || labels->size() < 2) return std::nullopt;
  // Where two names share a key, try_emplace keeps the first.
  for (size_t i = 0; i < features->size(); ++i) model.features_.try_emplace(Key((*features)[i]), i);
  std::unordered_map<std::string, size_t> labelIndex;
  for (size_t i = 0; i < labels->size(); ++i) {
    if ((*labels)[i].size() > kLongestLabel) return std::nullopt;
    labelIndex.try_emplace(Key((*labels)[i]), i);
  }
  const auto found = labelIndex.find(std::string(kDefaultLabel));
  model.defaultLabel_ = found != labelIndex.end() ? found->second : labels->size();
  if (found == labelIndex.end()) labels->emplace_back(kDefaultLabel);
  model.labels_ = std::move(*labels);

  const int32_t lists = in.i32();
  if (!in.require(lists >= 1 && static_cast<size_t>(lists) == features->size())) {
    return std::nullopt;
  }
  // Entries are numbered straight through the lists: lists of 2 and 3 entries use weights 0 to 1
  // and 2 to 4, and the file must then hold exactly 5 weights.
  uint32_t weight = 0;
  model.lists_.resize(lists);
  for (auto& list : model.lists_) {
    for (const uint8_t label : in.table<uint8_t>(in.u8())) {
      if (label >= model.labels_.size()) return std::nullopt;
      list.push_back({label, weight++});
    }
  }
  const int32_t weights = in.i32();
  if (!in.require(weights >= 0 && static_cast<uint32_t>(weights) == weight)) return std::nullopt;
  model.weights_ = in.table<float>(weights).copy();
  if (!in.ok()) return std::nullopt;

  for (const std::string& label : model.labels_) {
    // The prefix fills 8 of the 15 key bytes, so the first 7 bytes of a label decide which feature
    // is found. This runs after the default label may have been added, giving it a slot too.
    model.transitionFeature_.push_back(model.FindFeature(std::string(kTransitionPrefix) + label));
  }
  return model;
}

int CrfModel::FindFeature(std::string_view name) const {
  const auto found = features_.find(Key(name));
  return found == features_.end() ? -1 : found->second;
}

void CrfModel::ComputePotentials(std::span<const Row> rows) const {
  const size_t labels = labels_.size();
  positions_ = rows.size() + 1;
  // Potentials are products, so they start at 1, and an unknown feature changes nothing. Weights
  // 0.5 and 0.2 on one cell give exp(0.7).
  node_.assign(positions_ * labels, 1.0f);
  transition_.assign(positions_ * labels * labels, 1.0f);
  const auto multiply = [&](float& value, const std::vector<Entry>& list, size_t b) {
    value *= std::exp(weights_[list[b].weight]);
  };
  for (size_t t = 0; t < positions_; ++t) {
    if (t < rows.size()) {
      for (const std::string& name : rows[t]) {
        const int feature = FindFeature(name);
        if (feature < 0) continue;
        const auto& list = lists_[feature];
        for (size_t e = 0; e < list.size(); ++e)
          multiply(node_[t * labels + list[e].label], list, e);
      }
    }
    for (size_t a = 0; a < labels; ++a) {
      if (t == 0 && a != defaultLabel_) continue;  // the sequence starts from the default label
      if (transitionFeature_[a] < 0) continue;
      const auto& list = lists_[transitionFeature_[a]];
      for (size_t e = 0; e < list.size(); ++e) {
        // The cell leads from label a at position t - 1 to the entry's label at t. With 3 labels,
        // t = 2, a = 1 and target 0 it is (2 * 3 + 1) * 3 + 0 = 21.
        multiply(transition_[(t * labels + a) * labels + list[e].label], list, e);
      }
    }
  }
}

void CrfModel::Forward() const {
  const size_t labels = labels_.size();
  std::vector<float> previous(labels, 0.0f);
  previous[defaultLabel_] = 1.0f;
  forward_.clear();
  scale_.assign(positions_, 1.0f);
  for (size_t t = 0; t < positions_; ++t) {
    std::vector<float> current(labels, 0.0f);
    float sum = 0.0f;
    for (size_t b = 0; b < labels; ++b) {
      for (size_t a = 0; a < labels; ++a)
        current[b] += previous[a] * Node(t, b) * Transition(t, a, b);
      sum += current[b];
    }
    // Dividing by the sum makes the values of a position add up to 1, so long sequences do not
    // drift out of float range. Viterbi divides by the same sums.
    scale_[t] = sum;
    for (float& value : current) value /= sum;
    forward_.push_back(current);
    previous = std::move(current);
  }
}

float CrfModel::ForwardEnd() const {
  return forward_.empty() ? 0.0f : forward_.back()[defaultLabel_];
}

float CrfModel::Viterbi(std::vector<size_t>& path, std::span<const float> factors) const {
  path.clear();
  const size_t labels = labels_.size();
  if (positions_ == 0 || scale_.size() < positions_ ||
      (!factors.empty() && factors.size() < labels))
    return 0.0f;
  std::vector<float> delta(positions_ * labels);
  std::vector<size_t> back(positions_ * labels, 0);
  for (size_t t = 0; t < positions_; ++t) {
    for (size_t b = 0; b < labels; ++b) {
      float best = kNoPredecessor;
      size_t from = 0;
      if (t == 0) {
        best = Node(0, b) * Transition(0, defaultLabel_, b);
        from = defaultLabel_;
      } else {
        for (size_t a = 0; a < labels; ++a) {
          float before = delta[(t - 1) * labels + a];
          // The floor keeps a predecessor of value 0 in play, so its factor still counts. Position
          // 0 takes no factor, as its predecessor is the fixed start.
          if (!factors.empty()) before = std::max(before, kSmallestPredecessor) * factors[a];
          const float candidate = before * Node(t, b) * Transition(t, a, b);
          // The strict comparison gives a tie to the lower label index.
          if (candidate > best) {
            best = candidate;
            from = a;
          }
        }
      }
      delta[t * labels + b] = best / scale_[t];
      back[t * labels + b] = from;
    }
  }
  size_t label = defaultLabel_;
  // back at t holds the label at t - 1, so the walk from the end position yields one label per
  // row: with 2 rows, t = 2 gives row 1 and t = 1 gives row 0.
  for (size_t t = positions_ - 1; t > 0; --t) {
    label = back[t * labels + label];
    path.insert(path.begin(), label);
  }
  return delta[(positions_ - 1) * labels + defaultLabel_];
}

float CrfModel::Evaluate(std::span<const Row> rows, std::vector<std::string>& labels,
                         std::span<const float> factors) const {
  labels.clear();
  if (!factors.empty() && factors.size() < labels_.size()) return 0.0f;
  ComputePotentials(rows);
  Forward();
  const float normaliser = ForwardEnd();
  std::vector<size_t> path;
  const float score = Viterbi(path, factors);
  for (const size_t label : path) labels.push_back(labels_[label]);
  // Both values were divided by the same sums, which cancel here. With no rows they are equal and
  // the result is 1.
  return normaliser > 0.0f ? score / normaliser : 0.0f;
}

}  // namespace zuv::chinese
