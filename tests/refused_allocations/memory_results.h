// What the tests of refused allocations ask of a result, and which blocks a test of a whole start
// refuses.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "refused_allocations/refused_allocations.h"
#include "zuv/result.h"

namespace zuv::test {

// The results that tell a host that memory ran out, as the headers name them. The tests keep their
// own list, so that a code wrongly counted as memory by the library fails them.
inline constexpr std::array kMemoryResults = {kResultOutOfMemory,      kResultNoMemoryForAnalysis,
                                              kResultNoMemoryForText,  kResultNoMemoryForLattice,
                                              kResultNoMemoryForImage, kResultNoMemoryForCart,
                                              kResultNoMemoryForCrf};

constexpr bool NamesMemory(long long result) {
  return std::find(kMemoryResults.begin(), kMemoryResults.end(), result) != kMemoryResults.end();
}

// Every block in an optimised build. A sanitizer makes a call many times slower, so there each of
// the first `everyUpTo`, every C block, and a spread of at most `mostSpread` of the rest.
inline std::vector<size_t> BlocksToRefuse(const Allocations& blocks, size_t everyUpTo,
                                          size_t mostSpread) {
#ifdef __SANITIZE_ADDRESS__
  return RefusedOrdinals(blocks, everyUpTo, mostSpread);
#else
  static_cast<void>(everyUpTo);
  static_cast<void>(mostSpread);
  return RefusedOrdinals(blocks.count, blocks.count, 0);
#endif
}

// Those of a start, some fifteen times slower under a sanitizer: there the first blocks are where
// a voice is selected.
inline std::vector<size_t> BlocksOfAStartToRefuse(const Allocations& blocks) {
  constexpr size_t kEveryUpTo = 100, kMostSpread = 400;
  return BlocksToRefuse(blocks, kEveryUpTo, kMostSpread);
}

}  // namespace zuv::test
