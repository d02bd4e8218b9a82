/*
 * Trains a classifier from events or loads a finished one, and computes the probabilities of
 * outcomes. Events go into an entry space whose name maps the model shares; closing the set merges
 * the events and lays out the weights, which training then fills in. Evaluation looks up the id of
 * each predicate, adds up its weights per outcome and normalizes the sums.
 */
#include "tagger/maxent/maxent_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "tagger/maxent/trainer.h"
#include "tagger/messages.h"
#include "tagger/streams.h"

namespace zuv::maxent {

WeightLayout build_params(const EntrySpace& space) {
  // There is a list for every numbered predicate, even one whose events were all dropped, so that
  // a predicate's id is also its place in the layout. The lists stay sorted and free of
  // duplicates: outcomes 3, 1, 3 give 1, 3.
  std::vector<std::vector<size_t>> outcomesOf(space.get_feat_map()->size());
  for (const Entry& entry : space.entries()) {
    for (const predID_featVal& feature : entry.context) {
      std::vector<size_t>& outcomes = outcomesOf[feature.predicate];
      const auto place = std::ranges::lower_bound(outcomes, entry.outcome);
      if (place == outcomes.end() || *place != entry.outcome) outcomes.insert(place, entry.outcome);
    }
  }
  WeightLayout layout;
  for (const std::vector<size_t>& outcomes : outcomesOf) layout.addPredicate(outcomes);
  return layout;
}

EntrySpace& MaxentModel::entrySpace() {
  // This is the state before begin_add_entry and again after a load.
  if (!entries_) throw std::runtime_error("You are trying to train an empty model");
  return *entries_;
}

void MaxentModel::begin_add_entry() {
  entries_.emplace();
  // The model holds the same maps as the entry space, so names added with later events are known
  // to it without copying.
  model_ = {entries_->get_feat_map(), entries_->get_outcome_map(), {}, {}};
}

void MaxentModel::add_entry(std::span<const Feature> context, std::string_view outcome,
                            uint64_t count) {
  entrySpace().add_entry(context, count, outcome);
}

void MaxentModel::add_entry(std::span<const std::string_view> context, std::string_view outcome,
                            uint64_t count) {
  std::vector<Feature> features;
  features.reserve(context.size());
  for (const std::string_view name : context) features.emplace_back(name, 1.0f);
  add_entry(features, outcome, count);
}

void MaxentModel::end_add_entry(uint64_t cutoff) {
  EntrySpace& space = entrySpace();
  metagger::Log("Training entries added.");
  // Merging has to precede the layout, or pairs found only in dropped events would get weights.
  // The layout in turn fixes the length of theta.
  space.merge_entries(cutoff);
  metagger::Log(fmt::format("Reduced to {} training entries (cutoff is {} )",
                            space.entries().size(), cutoff));
  model_.params = build_params(space);
  model_.theta.assign(model_.params.weightCount(), 0.0);
}

void MaxentModel::train(size_t iterations, std::string_view method, double tolerance) {
  const EntrySpace& space = entrySpace();
  if (method != "lbfgs") throw std::runtime_error("training method not supported");
  // The weights are replaced only once training has returned; if it throws, the former ones stay.
  model_.theta = LBFGSTrainer(space, model_.params).train(iterations, tolerance);
}

void MaxentModel::eval_all(std::span<const std::string_view> context,
                           std::vector<double>& probs) const {
  probs.assign(model_.outcome_map->size(), 0.0);
  for (const std::string_view name : context) {
    model_.params.addScores(model_.pred_map->id(name), 1.0, model_.theta, probs);
  }
  Normalize(probs);
}

double MaxentModel::probabilityOf(std::string_view outcome, std::span<const double> probs) const {
  const size_t id = model_.outcome_map->id(outcome);
  // An unknown outcome has the id null_id, the largest size_t, which is below no size and so
  // yields 0.
  return id < probs.size() ? probs[id] : 0.0;
}

double MaxentModel::eval(std::span<const std::string_view> context,
                         std::string_view outcome) const {
  std::vector<double> probs;
  eval_all(context, probs);
  return probabilityOf(outcome, probs);
}

double MaxentModel::eval(std::span<const Feature> context, std::string_view outcome) const {
  std::vector<double> probs(model_.outcome_map->size());
  for (const auto& [name, value] : context) {
    model_.params.addScores(model_.pred_map->id(name), value, model_.theta, probs);
  }
  Normalize(probs);
  return probabilityOf(outcome, probs);
}

void MaxentModel::load(ByteReader& in) {
  // If reading throws, the assignment does not happen and the entries below are not reset, so the
  // old state survives whole.
  model_ = ModelFile::load_model_bin(in);
  entries_.reset();  // their ids mean nothing to the new model
}

void MaxentModel::load(std::istream& in) {
  metagger::LoadFromStream(in, [this](ByteReader& reader) { load(reader); });
}

}  // namespace zuv::maxent
