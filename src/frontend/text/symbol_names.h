// The signs whose token carries a name or a plain form in place of the character: "€" gives "euro",
// "⑫" gives "12" and "∞" gives "Infinity".
#pragma once

#include <optional>
#include <string_view>

#include "frontend/markup/token_types.h"

namespace zuv {

struct NamedSymbol {
  TokenType type;
  std::string_view text;
};

std::optional<NamedSymbol> FindNamedSymbol(char32_t codePoint);

}  // namespace zuv
