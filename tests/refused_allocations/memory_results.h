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
