/*
 * Checks how written forms such as numbers, dates, times, units and signs become Chinese words, at
 * two levels. The first test sends a table of short texts through the C call ChinesePreprocess_Do
 * and compares both texts that it fills, the one to be read and the one that keeps the written
 * form, marks included. The second calls ReadCardinal directly on digit strings, so a wrong number
 * can be told from a wrong choice of reading. Expectations are typed in UTF-8 and converted before
 * comparing, and no test needs a voice or model files.
 */
#include "chinese/normaliser.h"

#include <gmock/gmock.h>

#include "chinese/gb_fixture.h"
#include "chinese/number_reader.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

// ChinesePreprocess_Do is given two bare pointers and no size, so each output needs the full
// buffer however short the input is.
constexpr size_t kPreprocessBuffer = 10240;

// Both members hold GB bytes with 0xFF for each mark, so compare them with the result of Gb, not
// with a UTF-8 literal.
struct Texts {
  std::string normalised;
  // Not a byte copy of the input: "1,000,000" loses its commas here and "5kg" already has 千克,
  // while digits stay digits in full width.
  std::string source;
};

// Runs one text through fresh buffers, so no row sees what another left. A failed call is reported
// without stopping, since a function that returns a value cannot use ASSERT_EQ.
Texts Preprocess(std::string_view utf8) {
  std::vector<char> normalised(kPreprocessBuffer);
  std::vector<char> source(kPreprocessBuffer);
  EXPECT_EQ(ChinesePreprocess_Do(normalised.data(), source.data(), Gb(utf8).c_str()), 0);
  // Each string is copied up to the first zero byte, before the buffers go out of scope.
  return {normalised.data(), source.data()};
}

struct Reading {
  const char* what;
  const char* text;
  // For "50%的人" this is "|百分之五十|的人|" and the source "|５０％|的人|": the same runs, with different
  // words in the first.
  const char* normalised;
  const char* source;  // null: as the normalised text
};

// Normalised and source texts, "|" for each mark.
constexpr Reading kReadings[] = {
    {"plain Chinese", "你好", "你好|", nullptr},
    {"letters", "ABC", "|ＡＢＣ|", nullptr},
    {"a decimal before its unit", "价格是12.5元", "价格是|十二点五|元|", "价格是|１２．５|元|"},
    {"a percentage", "50%的人", "|百分之五十|的人|", "|５０％|的人|"},
    {"a fraction", "3/4", "|四分之三|", "|３／４|"},
    {"a date with slashes", "2014/05/06", "|二零一四年五月六日|", "|２０１４／０５／０６|"},
    {"a date with dashes is read digit by digit", "2014-05-06", "|二零一四零五零六|",
     "|２０１４－０５－０６|"},
    {"below zero", "-5度", "|零下五|度|", "|－５|度|"},
    {"below zero keeps its fraction", "-5.5度", "|零下五点五|度|", "|－５．５|度|"},
    {"a minus", "-12", "|减||十二|", "|－||１２|"},
    {"a year", "1998年出生", "一九九八年出生|", nullptr},
    {"a long number before a year", "12345年", "|一万二千三百四十五|年|", "|１２３４５|年|"},
    {"a clock time", "10:05", "|十点五分|", "|１０：０５|"},
    {"a clock time with seconds", "10:30:05", "|十点三十分五秒|", "|１０：３０：０５|"},
    {"hours of zero", "00:30", "|零点三十分|", "|００：３０|"},
    {"a sum", "1+2=3", "|一||加||二||等于||三|", "|１||＋||２||＝||３|"},
    {"a pound", "￡", "|英镑|", "|￡|"},
    {"per mille", "5⒍", "|千分之五|", "|５⒍|"},
    {"per mille, as most texts write it", "5‰", "|千分之五|", "|５‰|"},
    {"per mille before a comma", "5‰，好", "|千分之五||，|好|", "|５‰||，|好|"},
    {"thousands", "1,000,000", "|一百万|", "|１００００００|"},
    {"two numbers", "2013，2014", "|二千零一十三||，||二千零一十四|", "|２０１３||，||２０１４|"},
    {"thousands before four digits", "1,2345", "|一万二千三百四十五|", "|１２３４５|"},
    {"a comma after four digits", "1200，3400", "|一千二百||，||三千四百|",
     "|１２００||，||３４００|"},
    {"a number and a sign that nothing follows", "3/", "|三|", "|３／|"},
    {"a number and an underscore", "12_", "|一二|", "|１２＿|"},
    {"an underscore inside", "12_3", "|一二||三|", "|１２＿||３|"},
    {"a list number", "第1.好的", "第|一||、|好的|", "第|１||、|好的|"},
    {"a stop at the very end", "第1.", "第|一|", "第|１．|"},
    {"a letter and a stop, too short to settle", "A.", "|Ａ||．|", nullptr},
    {"a letter and a stop", "A. 好", "|Ａ||||　|好|", nullptr},
    {"a unit", "重5kg的东西", "重|五|千克||的东西|", "重|５|千克||的东西|"},
    {"a unit after a space", "3 kg", "|三||　|||千克||", "|３||　|||千克||"},
    {"another unit after a space", "100 km", "|一百||　|||千米||", "|１００||　|||千米||"},
    {"a unit after a slash between words", "100元/kg", "|一百|元|，|每千克||",
     "|１００|元|，|每千克||"},
    {"a unit after a slash", "5/kg", "|五|每千克||", "|５|每千克||"},
    {"a telephone number", "[Ph_#]12345678901[/Ph_#]", "幺二三四五六七八九零幺", nullptr},
    {"a credit card", "信用卡号1234", "信用卡号|幺二三四|", "信用卡号|１２３４|"},
    {"a credit card before a stop", "我的信用卡号是1234。", "我的信用卡号是|幺二三四||。|",
     "我的信用卡号是|１２３４||。|"},
    {"a line number", "第5行", "第五行|", nullptr},
    {"after a line", "行5好", "行五好|", nullptr},
    {"a range of days", "5日-8日", "|五|日至|八|日|", "|５|日至|８|日|"},
    {"a range of days after a space", "5日- 8日", "|五|日至|||　||八|日|", "|５|日至|||　||８|日|"},
    {"a range of days before a space", "5日 -8日", "|五|日|　|至|八|日|", "|５|日|　|至|８|日|"},
    {"a range of times", "8:00-9:00", "|八点|至|九点|", "|８：００|至|９：００|"},
    {"a range of times between spaces", "8:00 - 9:00", "|八点||　|||至|||　||九点|",
     "|８：００||　|||至|||　||９：００|"},
    {"a range of times before a space", "8:00- 9:00", "|八点|至|||　||九点|",
     "|８：００|至|||　||９：００|"},
    {"a slash between words", "男/女", "男|，||　|女|", "男|，||　|女|"},
    {"a product", "B2B", "|ＢｔｗｏＢ|", nullptr},
    {"another product", "Iphone 5s", "|Ｉｐｈｏｎｅ|五|ｓ|", nullptr},
    {"letters before digits", "A380", "|Ａ||三||八||零|||", "|Ａ||３||８||０|||"},
    {"an empty text", "", "|", nullptr},
    {"nothing kept", "\x01\x02", "|", nullptr},
};

TEST(ChineseNormaliser, ReadsWrittenForms) {
  for (const Reading& row : kReadings) {
    const Texts texts = Preprocess(row.text);
    EXPECT_EQ(texts.normalised, Gb(row.normalised)) << row.what;
    // Without a source of its own, a row expects its rewriting in both texts: "1998年出生" gives
    // 一九九八年出生 in the source too.
    EXPECT_EQ(texts.source, Gb(row.source ? row.source : row.normalised)) << row.what;
  }
}

// The cases turn on zeros and length: 10 is 十 but 110 ends in 一十, 100500 has 零 for its gap and
// 101000 has none. Ten digits are still read as a number, eleven digit by digit, with 一 and not
// the 幺 of telephone numbers.
TEST(ChineseNumbers, ReadCardinals) {
  const std::pair<const char*, const char*> cases[] = {
      {"10", "十"},
      {"110", "一百一十"},
      {"1010", "一千零一十"},
      {"10050", "一万零五十"},
      {"100500", "十万零五百"},
      {"1000001", "一百万零一"},
      {"101000", "十万一千"},
      {"2000", "二千"},
      {"05", "五"},
      {"007", "零七"},
      {"00", ""},
      {"0", "零"},
      {"100000", "十万"},
      {"1000000000", "十亿"},
      {"12345678901", "一二三四五六七八九零一"},
      {"1234567890", "十二亿三千四百五十六万七千八百九十"},
  };
  for (const auto& [digits, reading] : cases) {
    // ReadCardinal is given full-width digits, as the source texts above show them, hence the
    // conversion from ASCII.
    EXPECT_EQ(chinese::ReadCardinal(FullWidthGb(digits)), Gb(reading)) << digits;
  }
}

}  // namespace
}  // namespace zuv::test
