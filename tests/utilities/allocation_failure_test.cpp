// Reading numbers and files when memory runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "utilities/files.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

// A number too large for a double asks, the first time, for the locale that reads it. Refused,
// that fails the call, and the next call reads it.
TEST(Numbers, AnOverflowReadsOnceTheLocaleCanBeMade) {
  EXPECT_THROW(test::WithBlockRefused(1, [] { return LeadingDouble("1e999"); }), std::bad_alloc);
  const Leading<double> read = LeadingDouble("1e999");
  EXPECT_TRUE(std::isinf(read.value));
  EXPECT_EQ(read.size, 5u);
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
