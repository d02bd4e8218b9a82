// The links that tie the units of a sentence into lists and into a tree. Anyone may follow them;
// only CUtterance changes them, so that they cannot get out of step with the counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace zuv {

class CUtterance;

// A run of linked units: one of the sentence's lists, or the children of a unit. Units may be
// deleted or added while a range-for walks it.
template <class Unit, auto kStep>
class UnitRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Unit;
    using difference_type = std::ptrdiff_t;
    using pointer = Unit*;
    using reference = Unit&;

    explicit Iterator(Unit* unit = nullptr) : unit_(unit) {}
    Unit& operator*() const { return *unit_; }
    Unit* operator->() const { return unit_; }
    Iterator& operator++() {
      do {
        unit_ = kStep(*unit_);
      } while (unit_ && unit_->deleted());
      return *this;
    }
    Iterator operator++(int) {
      const Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Unit* unit_;
  };

  Unit* first() const { return first_; }
  Unit* last() const { return last_; }
  uint32_t size() const { return size_; }
  bool empty() const { return first_ == nullptr; }
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(); }

 private:
  friend class CUtterance;

  Unit* first_ = nullptr;
  Unit* last_ = nullptr;
  uint32_t size_ = 0;
};

struct StepInList {
  auto* operator()(const auto& unit) const { return unit.next(); }
};
struct StepToSibling {
  auto* operator()(const auto& unit) const { return unit.nextSibling(); }
};
struct StepInWord {
  auto* operator()(const auto& phoneme) const { return phoneme.nextInWord(); }
};

// All units of one kind in the sentence, in text order.
template <class Unit>
using UnitList = UnitRange<Unit, StepInList{}>;

template <class Unit>
using Children = UnitRange<Unit, StepToSibling{}>;

// A unit's place in its list and under its parent. Deleting a unit leaves the indexes of the others
// as they are, so tell what belongs where by the links. A copy of a unit is linked to nothing.
template <class Parent, class Self>
class CLinguisticUnit {
 public:
  CLinguisticUnit() = default;
  CLinguisticUnit(const CLinguisticUnit&) noexcept {}
  CLinguisticUnit& operator=(const CLinguisticUnit&) noexcept { return *this; }

  Self* prev() const { return inList_.prev; }
  Self* next() const { return inList_.next; }
  uint32_t listIndex() const { return listIndex_; }  // the list's size when the unit joined it

  Parent* parent() const { return parent_; }
  Self* prevSibling() const { return amongSiblings_.prev; }
  Self* nextSibling() const { return amongSiblings_.next; }
  uint32_t indexInParent() const { return indexInParent_; }  // from 1; 0 without a parent

  // A deleted unit stays readable until the sentence is cleaned.
  bool deleted() const { return deleted_; }

 private:
  friend class CUtterance;

  struct Neighbours {
    Self* prev = nullptr;
    Self* next = nullptr;
  };

  Neighbours inList_;
  Neighbours amongSiblings_;
  Parent* parent_ = nullptr;
  uint32_t listIndex_ = 0;
  uint32_t indexInParent_ = 0;
  bool deleted_ = false;
};

}  // namespace zuv
