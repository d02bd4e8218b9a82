// Allocations, and starts of threads, that a test refuses on purpose. A program that links this
// library has operator new in all its forms (single and array, throwing and nothrow, default and
// over-aligned), malloc, calloc, realloc, posix_memalign, aligned_alloc and memalign replaced by
// ones that refuse blocks of one chosen size, or above one, or the n-th block asked for, and
// pthread_create by one that refuses every thread, while an object below lives; at all other times
// they are the C library's (or a sanitizer's, which then also frees them).
//
// The C blocks counted and refused are those that the program and the packages it loads ask for.
// Those that the C library, the dynamic loader, the C++ runtime and the sanitizers' runtimes ask
// for themselves are left alone, since not all of them survive a refusal (newlocale does not, nor
// ThreadSanitizer's runtime as a thread starts); the C++ runtime's operator new blocks are counted.
// A call of the C library that asks for memory on its caller's behalf (fopen, opendir, newlocale,
// vasprintf, asprintf, strdup, strndup) counts as one block, and a refused one fails with ENOMEM
// as the C library's own does when its memory runs out. A block of operator new is counted once,
// not again as a C block.
//
// Not counted, then: the C blocks that the C library and the C++ runtime ask for inside their own
// calls (a stream's buffer when it is first read or written, the scratch of realpath and printf,
// the locales that std::locale makes), a thread's stack, and the C calls that allocate for their
// caller but are not named above (valloc, pvalloc, reallocarray, wcsdup, getline, getdelim,
// open_memstream, fdopen, freopen, tmpfile, scandir, duplocale, iconv_open), of which the library
// calls none.
#pragma once

#include <cstddef>
#include <vector>

namespace zuv::test {

// Refuses every block of `size` bytes of operator new while it lives.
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

// Whose blocks a CountedAllocations counts and refuses: those of every thread, or only those of
// the thread that made it, so that what other threads do meanwhile does not move the count.
enum class Counted { OnAnyThread, OnThisThread };

// Counts the blocks asked for while it lives and refuses the `refused`-th of them (from 1; 0
// refuses none), of operator new and of the C calls above. A test's own checks stay outside its
// life.
class CountedAllocations {
 public:
  explicit CountedAllocations(size_t refused = 0, Counted counted = Counted::OnAnyThread);
  ~CountedAllocations();
  CountedAllocations(const CountedAllocations&) = delete;
  CountedAllocations& operator=(const CountedAllocations&) = delete;
  size_t count() const;
};

// The blocks that one call of `run` asks for.
template <typename Run>
size_t AllocationsOf(Run&& run, Counted counted = Counted::OnAnyThread) {
  const CountedAllocations counting(0, counted);
  run();
  return counting.count();
}

// The ordinals, in order, of the C blocks among those that the last CountedAllocations counted
// (the first 4096 of them), once it has ended.
std::vector<size_t> CBlocksLastCounted();

// What one call of `run` asks for: how many blocks, and which of them are C blocks, which lie
// wherever a package happens to need memory.
struct Allocations {
  size_t count = 0;
  std::vector<size_t> cBlocks;
};

template <typename Run>
Allocations BlocksOf(Run&& run) {
  const size_t count = AllocationsOf(run);
  return {count, CBlocksLastCounted()};
}

// What `run` returns with the `n`-th of the blocks it asks for refused; the caller's checks of it
// then come with nothing refused.
template <typename Run>
auto WithBlockRefused(size_t n, Run&& run, Counted counted = Counted::OnAnyThread) {
  const CountedAllocations refusing(n, counted);
  return run();
}

// While it lives, no thread starts: pthread_create fails with EAGAIN, as when the system has no
// more threads to give, whatever memory is left.
class RefusedThreads {
 public:
  RefusedThreads();
  ~RefusedThreads();
  RefusedThreads(const RefusedThreads&) = delete;
  RefusedThreads& operator=(const RefusedThreads&) = delete;
};

// The ordinals of the blocks to refuse, one at a time, among `count`: each of the first
// `everyUpTo`, then at most `mostOfTheRest` of the others, spread evenly and ending with the last
// block.
std::vector<size_t> RefusedOrdinals(size_t count, size_t everyUpTo, size_t mostOfTheRest);
// The same among `blocks.count`, and every C block besides.
std::vector<size_t> RefusedOrdinals(const Allocations& blocks, size_t everyUpTo,
                                    size_t mostOfTheRest);

}  // namespace zuv::test
