/*
 * Compares the label dialects of Turkish, Indonesian and Cantonese, which share one writer and
 * differ in their rules and printed forms. The first test applies only the rules of a dialect to a
 * single field. The second writes complete labels for one built sentence and picks out the parts
 * between marks where the dialects agree or differ.
 */
#include "languages/common/break_type_labels.h"

#include <gmock/gmock.h>

#include "frontend/output/built_sentence.h"

namespace zuv::test {
namespace {

using namespace field;

// The text between two marks of a label, such as "/H:" and "/I:".
std::string Between(const std::string& label, std::string_view from, std::string_view to) {
  // The from mark must occur in the label. The search for the end starts behind it, so an end mark
  // such as + may also occur earlier. If no end mark follows, the rest of the label is returned.
  const size_t begin = label.find(from) + from.size();
  return label.substr(begin, label.find(to, begin) - begin);
}

std::vector<std::string> Write(std::string_view description, const LabelDialect& dialect) {
  BuiltSentence sentence(description);
  // EXPECT_EQ is used because ASSERT_EQ can't leave a function that returns a value. After a
  // failure the labels are still returned, and the callers check their number before they index
  // them.
  EXPECT_EQ(WriteLabels(sentence.source(), dialect, sentence.queue), kResultOk);
  return sentence.labels();
}

TEST(BreakTypeLabels, TheMembersCountAlikeButCapDifferently) {
  struct Case {
    Field field;
    int state, turkish, cantonese;
  };
  // b6, b8 and b10 come out one higher than the state, so 18 gives 19, while j1 and h3 come out
  // unchanged. b4 is where the dialects part: 25 stays 25 in Turkish and Indonesian but is held at
  // 20 in Cantonese.
  const Case cases[] = {
      {b4, 25, 25, 20}, {b6, 19, 20, 20}, {b6, 18, 19, 19}, {b10, 30, 31, 31},
      {j1, 25, 25, 25}, {h3, 7, 7, 7},    {b8, 3, 4, 4},
  };
  for (const Case& one : cases) {
    for (const auto& [dialect, expected] :
         {std::pair{&kTurkishLabels, one.turkish}, std::pair{&kIndonesianLabels, one.turkish},
          std::pair{&kCantoneseLabels, one.cantonese}}) {
      LabelFields fields;
      fields[one.field] = one.state;
      ApplyRules(dialect->rules, fields);
      EXPECT_EQ(fields[one.field], expected) << int{one.field} << " of " << one.state;
    }
  }
}

TEST(BreakTypeLabels, EachMemberPrintsItsOwnForms) {
  // The sentence gives seven labels: pau, b, a, the short pause, t, a and the closing pau. The
  // indexes 1, 3, 5 and 6 used below rely on this order.
  constexpr char kSentence[] = "ba/IN-DT=ba , ta/NN=ta ?";
  const std::vector<std::string> turkish = Write(kSentence, kTurkishLabels);
  const std::vector<std::string> indonesian = Write(kSentence, kIndonesianLabels);
  const std::vector<std::string> cantonese = Write(kSentence, kCantoneseLabels);
  ASSERT_EQ(turkish.size(), 7u);
  ASSERT_EQ(indonesian.size(), 7u);
  ASSERT_EQ(cantonese.size(), 7u);

  // The first phone of "ba": no syllable before it, and a compound tag.
  EXPECT_EQ(Between(turkish[1], "/A:", "/B:"), "0_0_0");
  EXPECT_EQ(Between(indonesian[1], "/A:", "/B:"), "x_x_x");
  // Turkish splits the compound tag IN-DT, with IN under D and DT under E, so this check reads on
  // to the F mark to catch both halves. Indonesian prints X in both places.
  EXPECT_EQ(Between(turkish[1], "/D:", "/F:"), "IN_0/E:DT+1@1+1&1+1#0+0");
  EXPECT_EQ(Between(indonesian[1], "/D:", "/E:"), "X_x");
  EXPECT_EQ(Between(indonesian[1], "/E:", "+"), "X");
  EXPECT_THAT(Between(turkish[1], "/H:", "/I:"), testing::EndsWith("|P"));
  EXPECT_THAT(Between(cantonese[1], "/H:", "/I:"), testing::HasSubstr("@"));
  EXPECT_THAT(Between(turkish[1], "/H:", "/I:"), testing::HasSubstr("^"));

  // The short pause: no vowel in Turkish, x and X for what it lacks.
  EXPECT_EQ(Between(turkish[3], "|", "/C:"), "novowel");
  EXPECT_EQ(Between(indonesian[3], "|", "/C:"), "x");
  EXPECT_EQ(Between(turkish[3], "/C:", "/D:"), "x+x+x");
  EXPECT_EQ(Between(indonesian[3], "/C:", "/D:"), "X+X+X");
  EXPECT_EQ(Between(cantonese[3], "/J:", "\n"), Between(turkish[3], "/J:", "\n"));

  // The last phrase of a question.
  EXPECT_THAT(Between(turkish[5], "/H:", "/I:"), testing::EndsWith("|Q"));
  EXPECT_THAT(Between(indonesian[5], "/H:", "/I:"), testing::EndsWith("|Q"));
  EXPECT_EQ(Between(turkish[6], "|", "/C:"), "x");  // the closing "pau" has no "novowel"
}

}  // namespace
}  // namespace zuv::test
