/*
 * Runs notation texts through the parser and compares a one-line rendering of the units, or of the
 * error code, with a table. A second test pins token names to their numbers, along with the size
 * and last entry of the indexable list.
 */
#include "frontend/markup/notation.h"

#include <gtest/gtest.h>

#include "frontend/markup/token_types.h"

namespace zuv {
namespace {

std::string Parsed(std::string_view text) {
  CPhonologicalNotation parser;
  // A failure comes back as bare digits, which a successful parse cannot produce: that gives an
  // empty string or one ending in "|".
  if (const auto result = parser.Parse(text); result != kResultOk) return std::to_string(result);
  std::string out;
  for (const CNotation& unit : parser.units()) {
    const auto show = [&out](const char* name, const std::optional<std::string>& field) {
      if (field) out += std::string(name) + "=" + *field + " ";
    };
    show("word", unit.word);
    show("tag", unit.partOfSpeech);
    show("compound", unit.compound);
    show("phonemes", unit.phonemes);
    show("form", unit.parenthesized);
    show("phrasing", unit.phrasing);
    // Both marks read zero for the unit written with the pair 1 , 22, so "marks" shows that a pair
    // was taken and says nothing of its numbers.
    out += unit.firstMark == 0 && unit.secondMark == 0 ? "marks|" : "|";
  }
  return out;
}

TEST(Notation, ReadsUnitsOrSaysWhyNot) {
  // A semicolon ends the notation, as in b;c, but is kept inside square brackets. The view cut to
  // 4 characters stops just before a "]" that follows in memory, so a parser reading past the
  // length would find a bracket that is not part of its input.
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"", ""},
      {" ; rest", ""},
      {"read/VBD[r eh;d](x y){SP}<1 , 22>",
       "word=read tag=VBD phonemes=r eh;d form=x y phrasing=SP marks|"},
      {"a/ N\tb;c", "word=a tag=N |word=b |"},
      {"/N [p]", "tag=N |phonemes=p |"},
      {"a[] <1,2>", "word=a |"},
      {R"(it's/"it"/PRP + "'s" / VBZ [z] next)",
       R"(word=it's compound="it"/PRP + "'s" / VBZ phonemes=z |word=next |)"},
      {std::string_view("ab[cd]", 4), "12120"},
      {"a[p]b", "12120"},
      {"a{x}(y)", "12120"},
      {"a(x;)", "12120"},
      {"a/", "12120"},
      {R"(a/""/N)", "12120"},
      {"a<1>", "12120"},
      {R"(a/"b"/N +c)", "12119"},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Parsed(text), expected) << text;
}

TEST(TokenTypes, KeepTheValuesThatStoredPatternsUse) {
  EXPECT_STREQ(CStaticTokens::GetStaticTokenName(245), "T_COMMA");
  EXPECT_STREQ(CStaticTokens::GetStaticTokenName(15), "T_LAGNGUAGE_RESOLVED_1");
  EXPECT_STREQ(CStaticTokens::GetStaticTokenName(521), "NOT_USED_T_END_OF_STATIC_TOKEN");
  EXPECT_EQ(CStaticTokens::GetStaticTokenName(522), nullptr);
  // Fatal on a mismatch, because back() on an empty list is undefined.
  ASSERT_EQ(CStaticTokens::GetIndexableTokens().size(), 30u);
  EXPECT_EQ(CStaticTokens::GetIndexableTokens().back(), 515);
}

}  // namespace
}  // namespace zuv
