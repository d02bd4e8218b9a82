// The fixed vocabulary of token types. The values 1 to 520 are also the character classes of the
// same characters, so a sign without a rule of its own takes its class as its type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zuv {

// Language data may use values beyond these as types of its own.
enum TokenType : uint16_t {
#define ZUV_TOKEN(name) name,
#include "frontend/markup/token_types.def"
#undef ZUV_TOKEN
};

class CStaticTokens {
 public:
  static constexpr uint32_t GetNumberOfStaticTokens() { return NOT_USED_T_END_OF_STATIC_TOKEN + 1; }

  // Null for a type outside the vocabulary.
  static const char* GetStaticTokenName(uint16_t type);
  static std::optional<TokenType> FindStaticToken(std::string_view name);

  // The types whose text means something by itself, and is shown when tokens are listed.
  static std::span<const TokenType> GetIndexableTokens();
  static bool IsIndexable(uint16_t type);
};

}  // namespace zuv
