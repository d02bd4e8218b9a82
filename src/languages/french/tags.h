// The tagger's French tags, such as "subst:sg:m", and the eight-letter tags that the French rules
// read, such as "NCMS0000": a class letter, then attributes, "0" for none.
#pragma once

#include <string_view>

namespace zuv::french {

inline constexpr std::string_view kUndefinedTag = "00000000";

// "00000000" for a tag that is not one of the tagger's.
std::string_view EightLetterTag(std::string_view taggerTag);

constexpr char ClassOf(std::string_view tag) { return tag.empty() ? '\0' : tag.front(); }
constexpr char SubclassOf(std::string_view tag) { return tag.size() < 2 ? '\0' : tag[1]; }

// "d" (a preposition with an article) and "p" (one with a pronoun) count too.
constexpr bool IsDeterminer(std::string_view tag) {
  return ClassOf(tag) == 'D' || ClassOf(tag) == 'd';
}
constexpr bool IsPronoun(std::string_view tag) {
  return ClassOf(tag) == 'P' || ClassOf(tag) == 'p';
}
// "du", "des": a preposition run together with an article.
bool IsPrepDet(std::string_view tag);

enum class Agreement { No, Yes, Unmarked };

Agreement IsGender(std::string_view tag, char gender);
Agreement IsGramNumber(std::string_view tag, char number);

// Over the first eight letters of `pattern`, in which "*" and "0" match anything.
bool IsMatch(std::string_view tag, std::string_view pattern);

}  // namespace zuv::french
