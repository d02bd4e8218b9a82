#include "tagger/maxent/entry_space.h"

#include <algorithm>
#include <stdexcept>

namespace zuv {

size_t EntrySpaceMap::add(std::string_view name) {
  if (const size_t known = id(name); known != null_id) return known;
  ids_.emplace(name, names_.size());
  names_.emplace_back(name);
  return names_.size() - 1;
}

size_t EntrySpaceMap::id(std::string_view name) const {
  const auto found = ids_.find(name);
  return found == ids_.end() ? null_id : found->second;
}

namespace maxent {
namespace {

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
