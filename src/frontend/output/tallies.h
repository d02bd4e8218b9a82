// Where a unit stands in a run of units, some of which are marked: a syllable among the stressed
// syllables of its phrase, a word among the content words. Counted once, so that labelling a
// sentence takes time in proportion to its length.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

namespace zuv {

struct Tally {
  int before = 0;  // units of the run
  int after = 0;
  int markedBefore = 0;
  int markedAfter = 0;
  int sinceMarked = 0;  // 1 next to a marked unit; 0 when there is none on that side
  int untilMarked = 0;
};

template <class Unit>
class Tallies {
 public:
  template <class Predicate>
  void Count(std::span<const Unit* const> run, Predicate marked) {
    const int size = static_cast<int>(run.size());
    int count = 0;
    int nearest = 0;
    for (int i = 0; i < size; ++i) {
      tallies_[run[i]] = {.before = i,
                          .after = size - 1 - i,
                          .markedBefore = count,
                          .sinceMarked = count > 0 ? i - nearest : 0};
      if (marked(*run[i])) ++count, nearest = i;
    }
    count = 0;
    for (int i = size - 1; i >= 0; --i) {
      Tally& tally = tallies_[run[i]];
      tally.markedAfter = count;
      tally.untilMarked = count > 0 ? nearest - i : 0;
      if (marked(*run[i])) ++count, nearest = i;
    }
  }

  void Count(std::span<const Unit* const> run) {
    Count(run, [](const Unit&) { return false; });
  }

  // All zero for a unit of no run.
  Tally operator[](const Unit* unit) const {
    const auto found = tallies_.find(unit);
    return found == tallies_.end() ? Tally{} : found->second;
  }

 private:
  std::unordered_map<const Unit*, Tally> tallies_;
};

template <class Unit, class Range>
std::vector<const Unit*> AddressesOf(const Range& units) {
  std::vector<const Unit*> addresses;
  for (const Unit& unit : units) addresses.push_back(&unit);
  return addresses;
}

}  // namespace zuv
