// Allocations that a test refuses on purpose. A program that links this library has its operator
// new and its calloc replaced by ones that refuse blocks of one chosen size, or above one, or the
// n-th block asked for, while an object below lives; at all other times they are malloc's.
#pragma once

#include <cstddef>
#include <vector>

namespace zuv::test {

// Refuses every block of `size` bytes while it lives.
class RefusedAllocations {
 public:
  explicit RefusedAllocations(size_t size);
  ~RefusedAllocations();
  RefusedAllocations(const RefusedAllocations&) = delete;
  RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

// Refuses every zeroed block (calloc) of `count` elements of `size` bytes while it lives.
class RefusedZeroedBlocks {
 public:
  RefusedZeroedBlocks(size_t count, size_t size);
  ~RefusedZeroedBlocks();
  RefusedZeroedBlocks(const RefusedZeroedBlocks&) = delete;
  RefusedZeroedBlocks& operator=(const RefusedZeroedBlocks&) = delete;
};

// Refuses every block larger than `size` bytes while it lives.
class LargeAllocationsRefused {
 public:
  explicit LargeAllocationsRefused(size_t size);
  ~LargeAllocationsRefused();
  LargeAllocationsRefused(const LargeAllocationsRefused&) = delete;
  LargeAllocationsRefused& operator=(const LargeAllocationsRefused&) = delete;
};

// Counts the blocks asked for while it lives, on any thread, and refuses the `refused`-th of them
// (from 1; 0 refuses none). Zeroed blocks that the C library or a sanitizer asks for itself are
// left out. A test's own checks stay outside its life.
class CountedAllocations {
 public:
  explicit CountedAllocations(size_t refused = 0);
  ~CountedAllocations();
  CountedAllocations(const CountedAllocations&) = delete;
  CountedAllocations& operator=(const CountedAllocations&) = delete;
  size_t count() const;
};

// The blocks that one call of `run` asks for.
template <typename Run>
size_t AllocationsOf(Run&& run) {
  const CountedAllocations counted;
  run();
  return counted.count();
}

// What `run` returns with the `n`-th of the blocks it asks for refused; the caller's checks of it
// then come with nothing refused.
template <typename Run>
auto WithBlockRefused(size_t n, Run&& run) {
  const CountedAllocations refusing(n);
  return run();
}

// The ordinals of the blocks to refuse, one at a time, among `count`: each of the first
// `everyUpTo`, then at most `mostOfTheRest` of the others, spread evenly and ending with the last
// block.
std::vector<size_t> RefusedOrdinals(size_t count, size_t everyUpTo, size_t mostOfTheRest);

}  // namespace zuv::test
