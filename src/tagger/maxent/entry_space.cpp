/*
 * Numbers names through a hash table and collects training events in terms of those numbers. The
 * table holds ids and hashes while the names lie in a vector in id order, so growing it changes no
 * id. Events are checked, numbered and sorted as they are added, which lets merging recognise
 * equal ones by comparing neighbours.
 */
#include "tagger/maxent/entry_space.h"

#include <algorithm>
#include <stdexcept>

namespace zuv {

size_t EntrySpaceMap::add(std::string_view name) {
  // Growing comes before the search because it moves the slots. With 16 slots the table doubles
  // once it holds 8 names, so a free slot remains to end every search.
  if (2 * names_.size() >= slots_.size()) grow();
  const size_t hash = std::hash<std::string_view>()(name);
  Slot& slot = slots_[find(name, hash)];
  if (slot.id == null_id) {
    names_.emplace_back(name);
    slot = {hash, names_.size() - 1};
  }
  return slot.id;
}

size_t EntrySpaceMap::id(std::string_view name) const {
  return slots_[find(name, std::hash<std::string_view>()(name))].id;
}

size_t EntrySpaceMap::find(std::string_view name, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  // The mask wraps the probe around: in 16 slots, index 15 is followed by (15 + 1) & 15 = 0.
  for (size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.id == null_id || (slot.hash == hash && names_[slot.id] == name)) return index;
  }
}

void EntrySpaceMap::grow() {
  for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(2 * slots_.size()))) {
    if (slot.id != null_id) slots_[find(names_[slot.id], slot.hash)] = slot;
  }
}

namespace maxent {
namespace {

// NaN fails both comparisons. From 2^64 on, the conversion to uint64_t would be undefined.
bool IsCountable(const Feature& feature) { return feature.second >= 0 && feature.second < 0x1p64f; }

}  // namespace

EntrySpace::EntrySpace(std::shared_ptr<EntrySpaceMap> featMap,
                       std::shared_ptr<EntrySpaceMap> outcomeMap)
    : open_(!featMap && !outcomeMap),
      predicates_(featMap ? std::move(featMap) : std::make_shared<EntrySpaceMap>()),
      outcomes_(outcomeMap ? std::move(outcomeMap) : std::make_shared<EntrySpaceMap>()) {}

void EntrySpace::add_entry(std::span<const Feature> context, uint64_t count,
                           std::string_view outcome) {
  if (!open_) throw std::runtime_error("Cannot add new outcome. Adding entries ended.");
  // Checked before any name is numbered, so a refused event leaves no trace in the maps.
  if (!std::ranges::all_of(context, IsCountable)) {
    throw std::invalid_argument("a predicate's value is negative or too large");
  }
  Entry entry{{}, outcomes_->add(outcome), count};
  entry.context.reserve(context.size());
  for (const auto& [name, value] : context) {
    entry.context.push_back({predicates_->add(name), static_cast<uint64_t>(value)});
  }
  std::ranges::sort(entry.context);
  entries_.push_back(std::move(entry));
}

void EntrySpace::merge_entries(uint64_t cutoff) {
  // Sorting compares context, outcome and then count, so events that differ only in count become
  // neighbours. Counts of 1 and 2 become 3 and 0, and a cutoff of 3 keeps just the first.
  std::ranges::sort(entries_);
  Entry* first = nullptr;
  for (Entry& entry : entries_) {
    if (first && first->outcome == entry.outcome && first->context == entry.context) {
      first->count += std::exchange(entry.count, 0);
    } else {
      first = &entry;
    }
  }
  std::erase_if(entries_, [&](const Entry& entry) { return entry.count < cutoff; });
}

}  // namespace maxent
}  // namespace zuv
