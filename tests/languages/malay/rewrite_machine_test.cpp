/*
 * Tests the small regex engine behind the Malay date rewriting from the inside out: the compiled
 * program and its groups, the choice of a match among several, long input, and then the complete
 * date rule that execute() applies to a text. The last two tests cover the plain helpers that read
 * digits and addresses aloud and pick out acronyms.
 */
#include "languages/malay/rewrite_machine.h"

#include <gtest/gtest.h>

#include "languages/malay/digit_reading.h"
#include "languages/malay/malay_words.h"

namespace zuv::tn_Malay {
namespace {

TEST(MalayRewriteMachine, CompilesTheDateRuleIntoItsProgram) {
  regex date("(\\d+)(\\/)(\\d+)(\\/)(\\d+)");
  EXPECT_EQ(date.instructionCount(), 24u);
  // Five pairs of parentheses, and group 0 for the whole match.
  EXPECT_EQ(date.groupCount(), 6u);

  std::vector<std::optional<GroupExtent>> groups;
  ASSERT_TRUE(date.Search("on 12/5/2020 x", 0, groups));
  // Extents are half open byte offsets. The date begins at 3, after "on ", and its year covers 8
  // up to 12, which is also where group 0 ends.
  const std::pair<size_t, size_t> expected[] = {{3, 12}, {3, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 12}};
  for (size_t group = 0; group < std::size(expected); ++group) {
    ASSERT_TRUE(groups[group]);
    EXPECT_EQ(std::pair(groups[group]->begin, groups[group]->end), expected[group]) << group;
  }
  // The second argument is where the search begins. Offset 13 is the final x, past the date, so
  // nothing is found.
  EXPECT_FALSE(date.Search("on 12/5/2020 x", 4 + 9, groups));
}

TEST(MalayRewriteMachine, MatchesLikeABacktrackingEngine) {
  struct Case {
    const char* pattern;
    const char* text;
    std::optional<std::pair<size_t, size_t>> match;
  };
  // Alternatives are tried in order, and a later one gets its turn only when the rest fails: in
  // (a|ab)(c|bcd) the a stays, c fails on b, and bcd completes 0 to 4. The lazy a*? finds no b in
  // aaa, so a+ takes all three. An empty class matches no character, a dot matches a newline too,
  // and an empty group matches without using any text.
  const Case cases[] = {
      {"a|b|c", "xxc", std::pair(2, 3)},
      {"a|ab", "ab", std::pair(0, 1)},  // the first alternative wins, not the longest
      {"(a|ab)(c|bcd)", "abcd", std::pair(0, 4)},
      {"a*?b|a+", "aaa", std::pair(0, 3)},
      {"x[a-c_]+y", "xa_cby xdy", std::pair(0, 6)},
      {"x[]y", "xy x]y", std::nullopt},
      {"\\(\\d\\)", "(7)", std::pair(0, 3)},
      {"a\\sb", "a\tb", std::pair(0, 3)},
      {"colou?r", "color", std::pair(0, 5)},
      {"a.c", "a\nc", std::pair(0, 3)},
      {"()b", "ab", std::pair(1, 2)},
  };
  for (const Case& one : cases) {
    regex pattern(one.pattern);
    std::vector<std::optional<GroupExtent>> groups;
    const bool found = pattern.Search(one.text, 0, groups);
    EXPECT_EQ(found, one.match.has_value()) << one.pattern;
    if (found && one.match) {
      EXPECT_EQ(std::pair(groups[0]->begin, groups[0]->end), *one.match) << one.pattern;
    }
  }
}

TEST(MalayRewriteMachine, CutsLongPatternsAndScansLongTextsWithoutRecursion) {
  // The b lies past the longest pattern and is dropped, so a text without any b still matches.
  regex cut(std::string(regex::kLongestPattern, 'a') + "b");
  std::vector<std::optional<GroupExtent>> groups;
  EXPECT_TRUE(cut.Search(std::string(regex::kLongestPattern, 'a'), 0, groups));

  TN tn;
  // A matcher that called itself for each character would nest 200000 deep on this run of digits.
  const std::string digits(200000, '1');
  EXPECT_EQ(tn.execute(digits + " 12/05/2020"), digits + " 12/05tahun2020");
  // Many matches, each searched from where the last ended.
  std::string dates, rewritten;
  // Each 1/2/3 fits the pattern but fails the year check. It has to be copied unchanged, and the
  // search has to go on to the real date at the end.
  for (int i = 0; i < 20000; ++i) dates += "1/2/3 ", rewritten += "1/2/3 ";
  EXPECT_EQ(tn.execute(dates + "1/1/2000"), rewritten + "1/1tahun2000");
}

TEST(MalayRewriteMachine, TheDateRuleChecksDayMonthAndYear) {
  TN tn;
  // The pattern takes whole runs of digits and the checks come afterwards. So 20201 is tested as a
  // year of five digits and refused, not cut to 2020, and 2020/12/05 fails with 2020 as its day.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"12/05/2020", "12/05tahun2020"},
      {"tarikh 7/3/1999 dan 1/1/2000", "tarikh 7/3tahun1999 dan 1/1tahun2000"},
      {"05/12/2020", "05/12/2020"},  // a day of two digits never starts with 0
      {"31/12/2020", "31/12tahun2020"},
      {"32/12/2020", "32/12/2020"},
      {"12/13/2020", "12/13/2020"},
      {"12/1/20", "12/1/20"},
      {"12/05/20201", "12/05/20201"},
      {"1/2/3 12/05/2020", "1/2/3 12/05tahun2020"},
      {"2020/12/05", "2020/12/05"},
      {"tiada tarikh", "tiada tarikh"},
  };
  for (const auto& [text, rewritten] : cases) EXPECT_EQ(tn.execute(text), rewritten) << text;
  // True means that the text has no vowel.
  EXPECT_TRUE(VowelNumCheck("kl"));
  EXPECT_FALSE(VowelNumCheck("ka"));
  EXPECT_TRUE(UnitYearIntegerCheck("20"));
}

TEST(MalayDigitReading, ReadsEachDigitAndTheMarksOfAddresses) {
  using namespace malay;
  // Each digit becomes a word with a space on both sides, hence the double spaces, and other
  // characters are copied as they are. In addresses the marks are named too, but the final stop of
  // the first address is left as a mark.
  EXPECT_EQ(Interger2Malay("Tel: 03"), "Tel:  kosong  tiga ");
  EXPECT_EQ(Interger2Malayhtp("a-b.c?d."), "a  tanda sempang   b  dot   c  tanda tanya   d.");
  EXPECT_EQ(Interger2Malayhtp("a?", false), "a  tanda tanya   ");
  EXPECT_EQ(Integer2Malay_process('x'), "");

  // The first row holds a telephone word and an address ending, and the telephone reading wins.
  // Case counts: nombor is a trigger, Nombor alone is not.
  const std::pair<std::string_view, DigitReading> triggers[] = {
      {"nombor dan .com", DigitReading::Telephone},
      {"Nombornya 3", DigitReading::Telephone},
      {"Nombor 3", DigitReading::None},
      {"Telefon 3", DigitReading::None},
      {"http://x", DigitReading::Web},
      {"No. 5", DigitReading::Item},
  };
  for (const auto& [text, reading] : triggers) EXPECT_EQ(ChooseDigitReading(text), reading) << text;
}

TEST(MalayWords, AcronymsAndSpelledNames) {
  using namespace malay;
  // Only two or three capitals without a vowel count: A rules out KLA, the small l rules out Kl,
  // and KLPD is too long.
  EXPECT_TRUE(IsSpelledAcronym("KL"));
  EXPECT_TRUE(IsSpelledAcronym("KLP"));
  EXPECT_FALSE(IsSpelledAcronym("KLA"));
  EXPECT_FALSE(IsSpelledAcronym("Kl"));
  EXPECT_FALSE(IsSpelledAcronym("KLPD"));
  // A consonant letter gets an underscore, so ng becomes n_g_, but kh, aw and ay pass through
  // whole. A letter that already has its underscore does not get a second one.
  const std::pair<std::string_view, std::string_view> names[] = {
      {"s a y a", "s_ a y_ a"}, {"ng", "n_g_"}, {"sy", "s_y_"}, {"kh", "kh"}, {"s_", "s_"},
      {"aw ay", "aw ay"},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(convertToPhonemeFormat(in), out) << in;
}

}  // namespace
}  // namespace zuv::tn_Malay
