#include "refused_allocations/refused_allocations.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gRefusedSize{0};        // 0: refuse nothing
std::atomic<size_t> gRefusedZeroedSize{0};  // the same for calloc
std::atomic<size_t> gLargestGranted{SIZE_MAX};
std::atomic<bool> gCounting{false};
std::atomic<size_t> gCounted{0};
std::atomic<size_t> gRefusedOrdinal{0};  // from 1; 0: refuse none

// Counts one allocation while counting; true when it is the one to refuse.
bool RefusedByOrdinal() { return gCounting.load() && ++gCounted == gRefusedOrdinal.load(); }

void* Allocate(size_t size) {
  if (RefusedByOrdinal()) return nullptr;
  if (size != 0 && size == gRefusedSize.load()) return nullptr;
  if (size > gLargestGranted.load()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

// ThreadSanitizer's runtime calls calloc in a thread that is starting, before it can follow that
// thread, so there calloc is left as it is: its blocks are neither counted nor refused.
#ifndef __SANITIZE_THREAD__
namespace {

using ZeroedAllocator = void* (*)(size_t, size_t);

// The calloc that this one stands in front of. Looking it up may itself ask for a little zeroed
// memory, which comes from here and is never freed.
ZeroedAllocator NextCalloc() {
  static std::atomic<ZeroedAllocator> next{nullptr};
  static std::atomic<bool> lookingUp{false};
  if (ZeroedAllocator known = next.load()) return known;
  if (lookingUp.exchange(true)) return nullptr;
  next = reinterpret_cast<ZeroedAllocator>(dlsym(RTLD_NEXT, "calloc"));
  return next.load();
}

alignas(std::max_align_t) char gEarlyBlocks[4096];
std::atomic<size_t> gEarlyUsed{0};

void* EarlyBlock(size_t bytes) {
  const size_t rounded = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                         alignof(std::max_align_t);
  const size_t at = gEarlyUsed.fetch_add(rounded);
  return at + rounded <= sizeof gEarlyBlocks ? gEarlyBlocks + at : nullptr;
}

// Whether the call comes from the program itself, and not from the C library or a sanitizer's
// runtime, which ask for zeroed blocks of their own (a thread that starts under AddressSanitizer
// does), and do not all survive a refusal.
bool AskedByTheProgram(const void* caller) {
  Dl_info callers, own;
  return dladdr(caller, &callers) != 0 && dladdr(reinterpret_cast<void*>(&NextCalloc), &own) != 0 &&
         callers.dli_fbase == own.dli_fbase;
}

}  // namespace

extern "C" void* calloc(size_t count, size_t size) {
  if (count != 0 && size > SIZE_MAX / count) return nullptr;
  if (gCounting.load() && AskedByTheProgram(__builtin_return_address(0)) && RefusedByOrdinal()) {
    return nullptr;
  }
  if (count * size != 0 && count * size == gRefusedZeroedSize.load()) return nullptr;
  if (count * size > gLargestGranted.load()) return nullptr;
  const ZeroedAllocator next = NextCalloc();
  return next ? next(count, size) : EarlyBlock(count * size);
}
#endif  // __SANITIZE_THREAD__

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace zuv::test {

RefusedAllocations::RefusedAllocations(size_t size) { gRefusedSize = size; }
RefusedAllocations::~RefusedAllocations() { gRefusedSize = 0; }

RefusedZeroedBlocks::RefusedZeroedBlocks(size_t count, size_t size) {
  gRefusedZeroedSize = count * size;
}
RefusedZeroedBlocks::~RefusedZeroedBlocks() { gRefusedZeroedSize = 0; }

LargeAllocationsRefused::LargeAllocationsRefused(size_t size) { gLargestGranted = size; }
LargeAllocationsRefused::~LargeAllocationsRefused() { gLargestGranted = SIZE_MAX; }

CountedAllocations::CountedAllocations(size_t refused) {
  gCounted = 0;
  gRefusedOrdinal = refused;
  gCounting = true;
}

CountedAllocations::~CountedAllocations() {
  gCounting = false;
  gRefusedOrdinal = 0;
}

size_t CountedAllocations::count() const { return gCounted.load(); }

std::vector<size_t> RefusedOrdinals(size_t count, size_t everyUpTo, size_t mostOfTheRest) {
  std::vector<size_t> ordinals;
  const size_t every = std::min(count, everyUpTo);
  for (size_t n = 1; n <= every; ++n) ordinals.push_back(n);
  const size_t rest = count - every;
  const size_t tried = std::min(rest, mostOfTheRest);
  for (size_t i = 1; i <= tried; ++i) ordinals.push_back(every + i * rest / tried);
  return ordinals;
}

}  // namespace zuv::test
