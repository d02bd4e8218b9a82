/*
 * Reads and writes the image of a model. Both directions follow the same order of names, outcome
 * lists and weights, so a change to one needs the same change in the other. Reading checks each
 * part against those before it, and writing applies the same limit on names, so that what is saved
 * can be loaded.
 */
#include "tagger/maxent/model_file.h"

#include <algorithm>
#include <stdexcept>

#include "tagger/messages.h"
#include "tagger/streams.h"

namespace zuv::maxent {
namespace {

using metagger::WriteValue;

constexpr size_t kLongestName = 4096;

void Require(bool condition, const char* problem) {
  if (!condition) throw std::runtime_error(std::string("Invalid model image: ") + problem);
}

void RequireWhole(const ByteReader& in) { Require(in.ok(), "it is cut short"); }

void RequireStorable(std::string_view name) {
  Require(name.size() <= kLongestName, "a name is too long");
}

std::shared_ptr<const EntrySpaceMap> ReadNames(ByteReader& in) {
  auto names = std::make_shared<EntrySpaceMap>();
  const uint64_t count = in.u64();
  // The count comes from the image, so nothing is reserved for it. A count that is far too large
  // ends at the first name that is cut short.
  for (uint64_t id = 0; id < count; ++id) {
    const std::string_view name = in.text(in.u64());
    RequireWhole(in);
    RequireStorable(name);
    // Adding a known name returns its earlier id: if the third name equals the first, add gives 0
    // and not 2.
    Require(names->add(name) == id, "a name is repeated");
  }
  // With a count of 0 the loop checks nothing, so the reading of the count itself is checked here.
  RequireWhole(in);
  return names;
}

void WriteNames(std::ostream& out, const EntrySpaceMap& names) {
  WriteValue<uint64_t>(out, names.size());
  for (size_t id = 0; id < names.size(); ++id) metagger::WriteText(out, names[id]);
}

template <typename T>
void WriteTable(std::ostream& out, std::span<const T> values) {
  // The values are written as they lie in memory, and the reader takes elements of eight bytes.
  static_assert(sizeof(T) == sizeof(uint64_t));
  WriteValue<uint64_t>(out, values.size());
  metagger::WriteRaw(out, values.data(), values.size_bytes());
}

}  // namespace

ModelFile ModelFile::load_model_bin(ByteReader& in) {
  ModelFile file;
  file.pred_map = ReadNames(in);
  file.outcome_map = ReadNames(in);
  Require(!file.pred_map->empty(), "it has no predicates");

  const auto isOutcome = [&](size_t id) { return id < file.outcome_map->size(); };
  for (size_t predicate = 0; predicate < file.pred_map->size(); ++predicate) {
    const std::vector<size_t> outcomes = in.table<uint64_t>(in.u64()).copy();
    Require(std::ranges::all_of(outcomes, isOutcome), "a weight belongs to no outcome");
    file.params.addPredicate(outcomes);
  }
  file.theta = in.table<double>(in.u64()).copy();
  RequireWhole(in);
  // Two predicates with 2 and 3 outcomes need exactly 5 weights.
  Require(file.theta.size() == file.params.weightCount(), "the number of weights is wrong");
  return file;
}

void ModelFile::save_model_bin(std::ostream& out) const {
  if (params.predicateCount() == 0) {
    throw std::runtime_error("The model you are trying to save is empty");
  }
  for (const auto& names : {pred_map, outcome_map}) {
    for (size_t id = 0; id < names->size(); ++id) RequireStorable((*names)[id]);
  }

  metagger::Log("Saving trained model data");
  WriteNames(out, *pred_map);
  WriteNames(out, *outcome_map);
  for (size_t predicate = 0; predicate < pred_map->size(); ++predicate) {
    WriteTable(out, params[predicate].outcomes);
  }
  // The type is named because it cannot be deduced from a vector, only from a span.
  WriteTable<double>(out, theta);
  metagger::Log("Done");
}

}  // namespace zuv::maxent
