#include "chinese/gb_text.h"

#include <array>

namespace zuv::chinese {
namespace {

// Full-width forms by ASCII code - 0x20: row 0xA3 at 0x80 + c, but for the space, "$" and "~".
constexpr auto kFullWidthForms = [] {
  std::array<char, 2 * 95> forms{};
  for (int c = 0x20; c < 0x7F; ++c) {
    uint16_t code = 0xA380 + c;
    if (c == ' ') code = 0xA1A1;
    if (c == '$') code = 0xA1E7;
    if (c == '~') code = 0xA3FE;
    forms[2 * (c - 0x20)] = static_cast<char>(code >> 8);
    forms[2 * (c - 0x20) + 1] = static_cast<char>(code & 0xFF);
  }
  return forms;
}();

}  // namespace

std::string_view FullWidth(char c) {
  if (c < 0x20 || c > 0x7E) return {};
  return {kFullWidthForms.data() + 2 * (c - 0x20), 2};
}

std::string FullWidthText(std::string_view ascii) {
  std::string text;
  for (const char c : ascii) text += FullWidth(c);
  return text;
}

}  // namespace zuv::chinese
