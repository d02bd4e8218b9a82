/*
 * Writes numbers as decimal text into a caller's buffer of at least eleven characters, and leaves
 * it untouched when nothing is present.
 */
#include "zuv/label_numbers.h"

#include <fmt/format.h>

#include "zuv/strings.h"

namespace {

constexpr uint32_t kRoom = 11;  // ten characters and the zero

}  // namespace

void GET_pszString(uint32_t present, uint32_t value, char* out, uint32_t limit, uint32_t over,
                   uint32_t base) {
  if (present == 0 || !out) return;
  SetToString_UINT(out, kRoom, value > limit ? over : base + value);
}

void GET_pszString1(uint32_t present, int32_t value, char* out, int32_t base) {
  if (present == 0 || !out) return;
  // Adding as unsigned makes an overflowing sum wrap, where signed addition would be undefined.
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(base));
  const auto written = fmt::format_to_n(out, kRoom - 1, "{}", sum);
  *(written.size < kRoom ? written.out : out) = '\0';  // a longer one is not cut
}
