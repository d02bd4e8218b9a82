// An ordinal is declined like an adjective: "der erste Tag", "ein erster Tag", "am ersten Tag".
#pragma once

#include <optional>
#include <string_view>

namespace zuv::german {

// The normaliser cannot know the ending, and writes this in its place: "erst@".
inline constexpr char kOrdinalMark = '@';

struct TaggedWord {
  std::string_view text;
  std::string_view tag;  // a full one, such as "subst:nom:sg:m"
};

// For an ordinal between `previous`, if it is not the first word, and a word with `nextTag`. Empty
// where the two do not settle it.
std::string_view OrdinalEnding(const std::optional<TaggedWord>& previous, std::string_view nextTag);

}  // namespace zuv::german
