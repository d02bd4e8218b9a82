#include "languages/common/syllable_marks.h"

#include <gtest/gtest.h>

#include "frontend/data/cart.h"

namespace zuv {
namespace {

TEST(SyllableMarks, ThePatternSeesVowelLettersByteByByte) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"k a1 l e0 m", "k V1 l V0 m"},
      {"oe0 z", "V0 z"},
      {"ny a0", "nV0"},  // a consonant's name with a vowel letter hides what follows
      {"t a", "t V"},    // a vowel without its digit ends the pattern
      {"A1 s", "A1 s"},  // capitals are no vowel letters here
  };
  for (const auto& [names, pattern] : cases) {
    EXPECT_EQ(ConsonantVowelPattern(names, "Iaeiouy"), pattern) << names;
  }
  EXPECT_EQ(ConsonantVowelPattern("A1 s", "AOaeiou"), "V1 s");
}

TEST(SyllableMarks, WithoutAModelOnlyTheGivenMarksStay) {
  const CCART none;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a1 b . c1 d", "a1 b . c1 d"},
      {" . a1 b .  . ", "a1 b"},
      {" \t. .", ""},
      {"a1 . b . c1", "a1 . b . c1"},
  };
  for (const auto& [names, marked] : cases) {
    EXPECT_EQ(G2P_PreSyllable(names, "Iaeiouy", none), marked) << names;
  }
}

}  // namespace
}  // namespace zuv
