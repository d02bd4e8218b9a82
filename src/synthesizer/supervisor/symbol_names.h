// The spoken names of emoji and operators.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zuv {

// The codes of a text's language ("pt") and country ("BR"); empty where unknown.
struct TextLocale {
  std::string_view language;
  std::string_view country;
};

struct EmojiMatch {
  std::string_view name;
  std::string_view skinTone;  // empty unless a tone was part of the emoji
  size_t size;                // bytes of text that the match covers
};

// Finds emoji and names them in one language, or in English where that has no name.
class EmojiNames {
 public:
  explicit EmojiNames(const TextLocale& locale);

  // The emoji, flag or joined sequence with which `text` begins.
  std::optional<EmojiMatch> Match(std::string_view text) const;

 private:
  size_t column_;
};

std::string_view SquareRootName(std::string_view language);

}  // namespace zuv
