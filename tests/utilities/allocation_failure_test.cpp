// Reading numbers and files when memory runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "utilities/files.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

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
  EXPECT_THROW(test::WithBlockRefused(1, [&] { return ListFolder(folder.path()); }),
               std::bad_alloc);

  EXPECT_EQ(ReadTextFile(path), "12\n");
  EXPECT_EQ(ListFolder(folder.path()), std::vector<std::string>{"unit.skips"});
  EXPECT_EQ(ReadTextFile(folder.path("none.skips")), std::nullopt);
  EXPECT_TRUE(ListFolder(folder.path("none")).empty());
}

}  // namespace
}  // namespace zuv
