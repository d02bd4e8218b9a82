// Reading numbers when memory runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "refused_allocations/refused_allocations.h"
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

}  // namespace
}  // namespace zuv
