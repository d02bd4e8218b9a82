// A conditional maximum-entropy classifier: the probability of an outcome given named predicates.
//
// Either load one, or call begin_add_entry, add_entry for each event, end_add_entry and train.
// Threads may share the const operations.
#pragma once

#include <optional>

#include "tagger/maxent/model_file.h"

namespace zuv::maxent {

class MaxentModel {
 public:
  // Forgets the model and opens a new set of events.
  void begin_add_entry();
  bool hasEntrySpace() const { return entries_.has_value(); }
  void add_entry(std::span<const Feature> context, std::string_view outcome, uint64_t count);
  // Every predicate has the value 1.
  void add_entry(std::span<const std::string_view> context, std::string_view outcome,
                 uint64_t count);
  // Drops the events seen fewer than `cutoff` times and lays out the weights, all 0. More events
  // may follow; they count from the next call on.
  void end_add_entry(uint64_t cutoff);
  // `method` must be "lbfgs". With 0 iterations it runs until it converges.
  void train(size_t iterations, std::string_view method, double tolerance);

  // The probability of every outcome. Predicates that the model does not know are ignored.
  void eval_all(std::span<const std::string_view> context, std::vector<double>& probs) const;
  // The outcome's element of such a distribution, or 0 if the model does not know it.
  double probabilityOf(std::string_view outcome, std::span<const double> probs) const;
  // Both steps, for a single outcome.
  double eval(std::span<const std::string_view> context, std::string_view outcome) const;
  double eval(std::span<const Feature> context, std::string_view outcome) const;

  // These throw as ModelFile does. Loading replaces everything, or after a failure nothing.
  void load(ByteReader& in);
  void load(std::istream& in);
  void save(std::ostream& out) const { model_.save_model_bin(out); }

  const ModelFile& contents() const { return model_; }

 private:
  EntrySpace& entrySpace();

  std::optional<EntrySpace> entries_;
  ModelFile model_;
};

// A weight for each predicate and outcome that some event has both of.
WeightLayout build_params(const EntrySpace& space);

}  // namespace zuv::maxent
