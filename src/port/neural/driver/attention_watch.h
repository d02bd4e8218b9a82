// Follows the attention over the symbols of one pass, to notice when it is stuck or going round.
#pragma once

#include <cstdint>
#include <vector>

#include "port/neural/driver/symbol_table.h"

namespace zuv::neural {

class AttentionWatch {
 public:
  // Both must outlive the watch.
  AttentionWatch(const SymbolTable& table, const Symbols& symbols);

  // Takes note of one decoder step. False once the symbol has had more steps than its budget.
  bool attend(size_t symbol);
  // Where to go on after being stuck: behind a recent word boundary, or else at the stuck symbol.
  size_t restartPoint() const;

 private:
  const SymbolTable& table_;
  const Symbols& symbols_;
  std::vector<int64_t> budgets_;
  int64_t lastAttended_ = -1;
  int64_t lastBreakPoint_ = 0;
};

}  // namespace zuv::neural
