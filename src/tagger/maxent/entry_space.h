// The events that a maximum-entropy model is trained on, and the numbering of their names.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv {

// Numbers strings from 0, in the order in which they are first added.
class EntrySpaceMap {
 public:
  static constexpr size_t null_id = SIZE_MAX;

  size_t add(std::string_view name);
  size_t id(std::string_view name) const;  // or null_id
  bool has_item(std::string_view name) const { return id(name) != null_id; }
  const std::string& operator[](size_t id) const { return names_.at(id); }
  size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }
  void clear() { *this = EntrySpaceMap(); }

 private:
  // Tagging asks for dozens of names a word, many of them absent. With the hash beside the id, a
  // miss reads one cache line and no name.
  struct Slot {
    size_t hash = 0;
    size_t id = null_id;
  };

  // The name's slot, or the free one where it belongs.
  size_t find(std::string_view name, size_t hash) const;
  void grow();

  std::vector<Slot> slots_ = std::vector<Slot>(16);  // a power of two, at most half of them used
  std::vector<std::string> names_;
};

namespace maxent {

// A predicate by name, and its value.
using Feature = std::pair<std::string, float>;

struct predID_featVal {
  size_t predicate = 0;
  uint64_t value = 0;

  auto operator<=>(const predID_featVal&) const = default;
};

struct Entry {
  std::vector<predID_featVal> context;  // sorted
  size_t outcome = 0;
  uint64_t count = 0;

  auto operator<=>(const Entry&) const = default;
};

class EntrySpace {
 public:
  // A space that is given either map takes no entries.
  explicit EntrySpace(std::shared_ptr<EntrySpaceMap> featMap = nullptr,
                      std::shared_ptr<EntrySpaceMap> outcomeMap = nullptr);

  // Values lose their fractions; a negative one throws std::invalid_argument.
  void add_entry(std::span<const Feature> context, uint64_t count, std::string_view outcome);
  // Sorts the entries, gives the first of equal ones all their counts, and drops those whose count
  // is below `cutoff`.
  void merge_entries(uint64_t cutoff);

  const std::vector<Entry>& entries() const { return entries_; }
  const std::shared_ptr<EntrySpaceMap>& get_feat_map() const { return predicates_; }
  const std::shared_ptr<EntrySpaceMap>& get_outcome_map() const { return outcomes_; }

 private:
  bool open_;
  std::shared_ptr<EntrySpaceMap> predicates_;
  std::shared_ptr<EntrySpaceMap> outcomes_;
  std::vector<Entry> entries_;
};

}  // namespace maxent
}  // namespace zuv
