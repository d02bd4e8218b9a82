/*
 * Charges each decoder step to the budget of the symbol it attends, and remembers the last word
 * boundary passed in short forward moves as a place to restart from.
 */
#include "port/neural/driver/attention_watch.h"

namespace zuv::neural {

AttentionWatch::AttentionWatch(const SymbolTable& table, const Symbols& symbols)
    : table_(table), symbols_(symbols) {
  for (const Symbol& symbol : symbols) budgets_.push_back(table[symbol.id].budget);
}

bool AttentionWatch::attend(size_t symbol) {
  constexpr int64_t kLongestOrderlyStep = 2;
  const auto attended = static_cast<int64_t>(symbol);
  if (attended < lastAttended_) {
    // Going back costs both symbols half of what they have left, so a loop runs out sooner.
    // lastAttended_ cannot be -1 here, as no symbol lies below that.
    budgets_[lastAttended_] /= 2;
    budgets_[attended] /= 2;
  } else if (attended - lastAttended_ <= kLongestOrderlyStep) {
    for (int64_t j = lastAttended_ + 1; j <= attended; ++j) {
      const int id = symbols_[j].id;
      if (table_.isPunctuation(id) || id == table_.space) lastBreakPoint_ = j;
    }
  }
  lastAttended_ = attended;
  return --budgets_[attended] >= 0;
}

size_t AttentionWatch::restartPoint() const {
  constexpr int64_t kMostSymbolsRepeated = 19;
  const bool recent =
      lastBreakPoint_ > 0 && lastAttended_ - lastBreakPoint_ <= kMostSymbolsRepeated;
  // With a boundary at 10, being stuck at 15 restarts at 11, but being stuck at 40 restarts at 40.
  return recent ? lastBreakPoint_ + 1 : lastAttended_;
}

}  // namespace zuv::neural
