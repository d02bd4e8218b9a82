// What the tests of refused allocations ask of a result, and which blocks a test of a whole start
// refuses.
#pragma once

#include <cstddef>
#include <vector>

#include "refused_allocations/refused_allocations.h"
#include "utilities/memory_results.h"

namespace zuv::test {

using zuv::NamesMemory;

// Every block of a start in an optimised build. A sanitizer makes a start some fifteen times
// slower, so there each of the first blocks, where a voice is selected, every C block, and a
// spread of the rest.
inline std::vector<size_t> BlocksOfAStartToRefuse(const Allocations& blocks) {
#ifdef __SANITIZE_ADDRESS__
  constexpr size_t kEveryUpTo = 100, kMostSpread = 400;
  return RefusedOrdinals(blocks, kEveryUpTo, kMostSpread);
#else
  return RefusedOrdinals(blocks.count, blocks.count, 0);
#endif
}

}  // namespace zuv::test
