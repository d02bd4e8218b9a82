// All that is stored of a maximum-entropy model, and its image.
//
// Every integer is a u64: the count of predicates and their names (length, bytes); the outcomes
// likewise; for each predicate the count and ids of the outcomes that it has weights for; the count
// of weights and the weights, as doubles.
#pragma once

#include <iosfwd>

#include "tagger/maxent/entry_space.h"
#include "tagger/maxent/weights.h"
#include "utilities/byte_reader.h"

namespace zuv::maxent {

struct ModelFile {
  // Throws std::runtime_error for an image that is cut short or does not add up.
  static ModelFile load_model_bin(ByteReader& in);
  // Throws std::runtime_error, before writing anything, for a model that could not be loaded again.
  void save_model_bin(std::ostream& out) const;

  std::shared_ptr<const EntrySpaceMap> pred_map = std::make_shared<EntrySpaceMap>();
  std::shared_ptr<const EntrySpaceMap> outcome_map = std::make_shared<EntrySpaceMap>();
  WeightLayout params;
  std::vector<double> theta;
};

}  // namespace zuv::maxent
