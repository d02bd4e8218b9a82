/*
 * Pins the edge cases of the text helpers: empty fields, numbers out of range, and UTF-8 that is
 * cut short or invalid.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

using testing::ElementsAre;

TEST(Ascii, SplitsDifferInTheirEmptyFields) {
  EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(SplitFields("a,,b,", ','), ElementsAre("a", "", "b"));
  EXPECT_THAT(SplitWords(" a \t b "), ElementsAre("a", "b"));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_EQ(Trim(" \n"), "");
  EXPECT_EQ(Join(Split(",a", ','), "+"), "+a");
  // The replacement is not searched again: "aa" becomes "a", and the third letter is copied.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
}

TEST(Numbers, AWholeNumberLeavesNothingOver) {
  EXPECT_EQ(ParseInteger("+12"), 12);
  EXPECT_EQ(ParseInteger("-ff", 16), -255);
  EXPECT_EQ(ParseDouble("1.5e2"), 150);
  for (const char* text : {"", "+", "+-1", " 1", "1,5", "99999999999999999999"}) {
    EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
  }
}

TEST(Numbers, ALeadingNumberStaysInRange) {
  // The size includes the leading space and the sign, but is 0 when no digits follow.
  EXPECT_EQ(LeadingInt(" +12px").size, 4);
  EXPECT_EQ(LeadingInt(" px").size, 0);
  EXPECT_EQ(LeadingInt("-99999999999").value, INT32_MIN);
  EXPECT_EQ(LeadingFloat(".5s").value, 0.5f);
  EXPECT_EQ(LeadingFloat("-1e60").value, -INFINITY);
  EXPECT_EQ(LeadingDouble("1e-999").value, 0);
}

TEST(Utf8, EveryLengthComesBackWholeAndNeverWhenCut) {
  const char32_t firstOfLength[] = {0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000};
  for (uint32_t size = 1; size <= kMaxUtf8Size; ++size) {
    // The first and the last code point of each length; the last is one below the first of the
    // next, for example 0x7FF for two bytes.
    for (const char32_t c : {firstOfLength[size - 1], char32_t{firstOfLength[size] - 1}}) {
      const std::string bytes = ToUtf8(c);
      ASSERT_EQ(bytes.size(), size);
      EXPECT_EQ(DecodeUtf8(bytes).codePoint, c);
      EXPECT_EQ(DecodeLastUtf8("é" + bytes).codePoint, c);
      EXPECT_FALSE(DecodeUtf8(bytes.substr(0, size - 1)));
      EXPECT_FALSE(DecodeLastUtf8(bytes + "\x80"));
    }
  }
}

TEST(Utf8, InvalidBytesDoNotHideWhatFollows) {
  // A character that breaks off loses its own bytes, not the "z" after them.
  EXPECT_THAT(SplitUtf8Chars("\xFFé\xE4\xB8z\xC3"), ElementsAre("é", "z"));
  EXPECT_FALSE(IsValidUtf8("a\xC3"));
  // An overlong zero and a surrogate pass, so this checks the form of the bytes and not the code
  // points.
  EXPECT_TRUE(IsValidUtf8("\xC0\x80\xED\xA0\x80"));
}

}  // namespace
}  // namespace zuv
