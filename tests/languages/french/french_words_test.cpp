/*
 * Checks the French text helpers and the letter-by-letter tag helpers directly, without a front
 * end. The text tests pin down what folding, number words and splitting make of odd input. The tag
 * tests turn a tagger's colon-separated tag into letters, then read gender, number and patterns
 * from such letters.
 */
#include <gtest/gtest.h>

#include "languages/french/tags.h"
#include "languages/french/text.h"

namespace zuv::french {
namespace {

TEST(FrenchText, FoldsCaseAndAccents) {
  // A character without a folded form vanishes, as the euro sign does while the space before it
  // stays; stray or cut-off UTF-8 bytes vanish too. The literal with \x80 is in two pieces because
  // the hex escape would otherwise take the a as one more digit.
  const struct {
    std::string_view text, folded;
  } rows[] = {
      {"Élève", "eleve"},
      {"Œuvre", "oeuvre"},
      {"Ærø", "aero"},
      {"Ǆ", "d"},
      {"prix 5 €", "prix 5 "},
      {"straße", "strase"},
      {"\x80"
       "a",
       "a"},
      {"\xC3", ""},
      {"façade", "facade"},
  };
  for (const auto& [text, folded] : rows) EXPECT_EQ(LowerAndUnaccent(text), folded) << text;
}

TEST(FrenchText, TellsNumbersInWords) {
  for (const char* number : {"mille", "vingt-deux", "vingt et un", "quatre-vingt-dix", "dix-sept",
                             "soixante-dix-sept", "vingt-", "cent un"}) {
    EXPECT_TRUE(IsNumberWord(number)) << number;
  }
  // Two blanks in a row are enough to fail, and "et" counts between number words but not alone.
  for (const char* other : {"20", "vingtième", "vingt  deux", "sept ou huit", "", "et"}) {
    EXPECT_FALSE(IsNumberWord(other)) << other;
  }
}

TEST(FrenchText, SplitsIntoTrimmedPieces) {
  EXPECT_EQ(SplitTrimmed(" a , b,, c ", ','), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_TRUE(SplitTrimmed("  ", '|').empty());
  EXPECT_TRUE(IsFirstLetterVowel("Ami"));
  EXPECT_FALSE(IsFirstLetterVowel("été"));  // the texts it is asked about are unaccented
  EXPECT_TRUE(IsFirstLetterVowelOrH("homme"));
  EXPECT_FALSE(IsFirstLetterVowelOrH(""));
}

TEST(FrenchTags, MapTheTaggersTags) {
  EXPECT_EQ(EightLetterTag("subst:prn:sg"), "NP0S0000");
  EXPECT_EQ(EightLetterTag("pron:adv"), "PP3CN00");
  EXPECT_EQ(EightLetterTag("foreign"), "N0000000");
  EXPECT_EQ(EightLetterTag("no:such"), kUndefinedTag);
  EXPECT_TRUE(IsDeterminer("dA00S000"));
  EXPECT_TRUE(IsPronoun("pR00S000"));
  EXPECT_TRUE(IsPrepDet("dA00P000"));
  EXPECT_FALSE(IsPrepDet("DA00P000"));
}

TEST(FrenchTags, ReadGenderNumberAndPatterns) {
  EXPECT_EQ(IsGender("NCMS0000", 'M'), Agreement::Yes);
  EXPECT_EQ(IsGender("NCFS0000", 'M'), Agreement::No);
  EXPECT_EQ(IsGender("V0IP0S00", 'M'), Agreement::Unmarked);
  EXPECT_EQ(IsGender("R0000000", 'M'), Agreement::Unmarked);
  // The place of the number depends on the kind of word: it is the fifth letter in PP3CN00 but the
  // sixth in V0IP0S00.
  EXPECT_EQ(IsGramNumber("PP3CN00", 'N'), Agreement::Yes);
  EXPECT_EQ(IsGramNumber("V0IP0S00", 'S'), Agreement::Yes);
  // The star accepts whatever letter stands there. So does a 0 in a pattern: N0000000X below
  // accepts the C, M and S of NCMS0000.
  EXPECT_TRUE(IsMatch("NCMS0000", "N*M"));
  EXPECT_FALSE(IsMatch("NCFS0000", "N*M"));
  // A pattern longer than the tag fails, even though its first letter fits.
  EXPECT_FALSE(IsMatch("N", "NC"));
  EXPECT_TRUE(IsMatch("V0IP0S00", ""));
  EXPECT_TRUE(IsMatch("NCMS0000", "N0000000X"));  // only eight letters count
}

}  // namespace
}  // namespace zuv::french
