// Reading numbers and files when memory runs out, and the allocator that refuses it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "utilities/files.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

// Frees a C block; whether there was one.
bool Kept(void* block) {
  std::free(block);
  return block != nullptr;
}

// A number too large for a double asks, the first time, for the locale that reads it. Refused,
// that fails the call, and the next call reads it. A locale made once stays made, so the test runs
// in a process of its own, started afresh, whatever ran before it.
TEST(Numbers, AnOverflowReadsOnceTheLocaleCanBeMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        try {
          test::WithBlockRefused(1, [] { return LeadingDouble("1e999"); });
          std::_Exit(1);
        } catch (const std::bad_alloc&) {
        }
        const Leading<double> read = LeadingDouble("1e999");
        std::_Exit(std::isinf(read.value) && read.size == 5 ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

// A file or folder that the C library has no memory to open is no missing one: a voice would start
// without its side files, or not be found, while memory ran out.
TEST(Files, AnOpenWithoutMemoryThrowsAndAMissingFileDoesNot) {
  const test::TempFolder folder;
  const std::string path = folder.write("unit.skips", "12\n");
  EXPECT_THROW(test::WithBlockRefused(1, [&] { return ReadTextFile(path); }), std::bad_alloc);
  EXPECT_THROW(test::WithBlockRefused(1, [&] { return ReadFile(path); }), std::bad_alloc);
  // Its text is too long to be kept inside the string.
  const std::string longer = folder.write("longer.skips", std::string(100, '\n'));
  EXPECT_THROW(test::WithBlockRefused(1, [&] { return ReadRegularFile(longer, 100); }),
               std::bad_alloc);
  EXPECT_THROW(test::WithBlockRefused(1, [&] { return ListFolder(folder.path()); }),
               std::bad_alloc);

  EXPECT_EQ(ReadTextFile(path), "12\n");
  EXPECT_EQ(ListFolder(folder.path()), (std::vector<std::string>{"longer.skips", "unit.skips"}));
  EXPECT_EQ(ReadTextFile(folder.path("none.skips")), std::nullopt);
  EXPECT_EQ(ReadRegularFile(longer, 100).text.size(), 100u);
  EXPECT_EQ(ReadRegularFile(folder.path("none.skips"), 100).found, RegularFile::Found::kNone);
  EXPECT_TRUE(ListFolder(folder.path("none")).empty());
}

// The allocator that these tests rely on counts each way of asking for memory as one block, and
// refuses it. Each call frees what it got.
TEST(RefusedAllocations, CountAndRefuseEveryWayOfAskingForMemory) {
  static constexpr std::align_val_t kCacheLine{64};
  const struct {
    const char* name;
    bool (*granted)();  // whether the call got its memory
  } kCalls[] = {
      {"new",
       [] {
         ::operator delete(::operator new(8));
         return true;
       }},
      {"aligned new",
       [] {
         ::operator delete(::operator new(8, kCacheLine), kCacheLine);
         return true;
       }},
      {"aligned new[]",
       [] {
         ::operator delete[](::operator new[](8, kCacheLine), kCacheLine);
         return true;
       }},
      {"aligned nothrow new",
       [] {
         void* block = ::operator new(8, kCacheLine, std::nothrow);
         ::operator delete(block, kCacheLine);
         return block != nullptr;
       }},
      {"aligned nothrow new[]",
       [] {
         void* block = ::operator new[](8, kCacheLine, std::nothrow);
         ::operator delete[](block, kCacheLine);
         return block != nullptr;
       }},
      {"malloc", [] { return Kept(std::malloc(8)); }},
      {"aligned_alloc", [] { return Kept(aligned_alloc(64, 64)); }},
      {"memalign", [] { return Kept(memalign(64, 8)); }},
      {"posix_memalign",
       [] {
         void* block = nullptr;
         return posix_memalign(&block, 64, 8) == 0 && Kept(block);
       }},
      {"strdup", [] { return Kept(strdup("text")); }},
      {"strndup", [] { return Kept(strndup("text", 2)); }},
      {"asprintf",
       [] {
         char* text = nullptr;
         return asprintf(&text, "%d", 5) >= 0 && Kept(text);
       }},
  };
  for (const auto& [name, granted] : kCalls) {
    EXPECT_EQ(test::AllocationsOf(granted), 1u) << name;
    bool refusedGranted = true;
    try {
      refusedGranted = test::WithBlockRefused(1, granted);
    } catch (const std::bad_alloc&) {
      refusedGranted = false;
    }
    EXPECT_FALSE(refusedGranted) << name;
    EXPECT_TRUE(granted()) << name;
  }
}

}  // namespace
}  // namespace zuv
