/*
 * Exercises the exported Chinese calls from single characters up to whole sentences: syllable
 * names, readings, tags, number runs, text clean-up and the front end itself. The plain functions
 * take GB text and write into a buffer of the caller, so the tests convert their literals first
 * and compare bytes. The sentence tests need a voice written to a temporary folder and follow a
 * fixed order: initialise, process into an empty label queue, clean, finalise.
 */
#include <gmock/gmock.h>

#include "chinese/gb_fixture.h"
#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

// Syllable numbers start at 1 and end at 1620; the numbers just outside that range give null, not
// an empty name.
TEST(ChineseCalls, NameSyllablesAndReadCharacters) {
  EXPECT_STREQ(CHINESE_GetPszPhoneme(1), "aa1");
  EXPECT_STREQ(CHINESE_GetPszPhoneme(6), "aaa1");
  EXPECT_STREQ(CHINESE_GetPszPhoneme(1162), "r1");
  EXPECT_STREQ(CHINESE_GetPszPhoneme(1619), "zuu3");
  EXPECT_STREQ(CHINESE_GetPszPhoneme(1620), "nab4");
  EXPECT_EQ(CHINESE_GetPszPhoneme(0), nullptr);
  EXPECT_EQ(CHINESE_GetPszPhoneme(1621), nullptr);

  // The rows by tag (行, 了, 一); the default readings, which write yu with the code of you and
  // the apical vowel with ii (鱼, 语, 自, 吃); the radicals, which have none whatever the tag; and
  // below the first code of the defaults, only 堃, 崐 and 垚.
  const std::tuple<const char*, const char*, const char*> readings[] = {
      {"行", "n", "hab2"}, {"行", "v", "xig2"},   {"行", "t", "xig2"},  {"行", "nx", "xig2"},
      {"了", "u", "lee5"}, {"了", "etc", "lee5"}, {"了", "et", "lib3"}, {"了", "", "lib3"},
      {"一", "a", "ii2"},  {"一", "f", "ii4"},    {"啰", "a", "lou5"},  {"啰", "n", ""},
      {"堃", "v", "kun1"}, {"齉", "n", "nab4"},   {"锨", "n", ""},      {"，", "n", ""},
      {"鱼", "", "iu2"},   {"语", "", "iu3"},     {"自", "", "zii4"},   {"吃", "", "aii1"},
      {"丨", "", ""},      {"丨", "n", ""},       {"亻", "v", ""},      {"钅", "etc", ""},
      {"堃", "", "kun1"},  {"崐", "a", "kun1"},   {"垚", "n", "ib2"},   {"呣", "e", ""},
      {"Ａ", "n", ""},     {"a", "n", ""},        {"中国", "n", ""},
  };

  for (const auto& [character, tag, name] : readings) {
    // Filled beforehand so that a character without a reading passes only if the call really
    // empties the buffer.
    char out[8] = "junk";
    CHINESE__Predictg2p(Gb(character).c_str(), tag, out);
    EXPECT_STREQ(out, name) << character << " " << tag;
  }
  char out[8] = "junk";
  CHINESE__Predictg2p(nullptr, "n", out);
  EXPECT_STREQ(out, "");
}

// The first row of `CNMeasure` is blank and units begin at row 1, up to the blank row 20.
// `readingLength` counts bytes: 毫克 is two characters of two bytes, hence 4.
TEST(ChineseCalls, ExportTheirTables) {
  EXPECT_STREQ(CNMeasure[0].written, "");
  EXPECT_EQ(CNMeasure[1].written, Gb("ｍｇ"));
  EXPECT_EQ(CNMeasure[1].reading, Gb("毫克"));
  EXPECT_EQ(CNMeasure[1].readingLength, 4);
  EXPECT_EQ(CNMeasure[19].written, Gb("ｓ"));
  EXPECT_STREQ(CNMeasure[20].written, "");
  EXPECT_EQ(CNMeasureMark[7].reading, Gb("|ａｔ|"));
  EXPECT_EQ(convertPattern[0][1], Gb("|ＢｔｗｏＢ|"));
  EXPECT_STREQ(convertPatternI[2][0], "");
  size_t rows = 0;
  while (CHINESE_english_words_CART[rows][0][0] != '\0') ++rows;
  EXPECT_STREQ(CHINESE_english_words_CART[rows - 1][0], "ZIG");
}

// The text after the number picks the style: 0123 is read digit by digit alone but as 123 before
// 年, and before 信用卡 the digit 1 becomes 幺.
TEST(ChineseCalls, ReadRuns) {
  char out[1280];
  CHINESE__ReadNumberInContext(out, FullWidthGb("0123").c_str(), "");
  EXPECT_EQ(out, Gb("零一二三"));
  CHINESE__ReadNumberInContext(out, FullWidthGb("0123").c_str(), Gb("年").c_str());
  EXPECT_EQ(out, Gb("一百二十三"));
  CHINESE__ReadNumberInContext(out, FullWidthGb("123").c_str(), Gb("门").c_str());
  EXPECT_EQ(out, Gb("一二三"));
  CHINESE__ReadNumberInContext(out, FullWidthGb("123").c_str(), Gb("信用卡").c_str());
  EXPECT_EQ(out, Gb("幺二三"));
  CHINESE__ReadDecimal(out, FullWidthGb("0.05").c_str(), "");
  EXPECT_EQ(out, Gb("零点零五"));
  CHINESE__ReadDecimal(out, Gb("１２·５").c_str(), "");
  EXPECT_EQ(out, Gb("十二点五"));
  CHINESE__ReadDecimal(out, FullWidthGb("3.00").c_str(), Gb("元").c_str());
  EXPECT_EQ(out, Gb("三"));
  CHINESE__ReadClockTime(out, FullWidthGb("10:00").c_str());
  EXPECT_EQ(out, Gb("十点"));

  const std::pair<const char*, const char*> runs[] = {
      {"5/8", "八分之五"},
      {"1.2.3", "一点二点三"},
      {"12:30:45:67", "一二三零四五六七"},
      {"2014.5.6", "二零一四年五月六日"},
      {"50%", "百分之五十"},
      {"5AC", "公元五年"},
      {"5⒍", "千分之五"},
      {"5‰", "千分之五"},
      {"5‰x", "千分之五"},  // cut before the letter, still per mille
      {"5/", "五"},         // a sign that nothing follows is left unspoken, the number is not
      {"12_", "一二"},
  };
  for (const auto& [run, reading] : runs) {
    std::string text = Gb(run);
    // Walks the original literal while `text` changes. The full-width form has no ASCII byte, so
    // `find` lands on the next character still to be converted, such as the second stop of 1.2.3.
    // The range test passes over the bytes of signs like ‰, which `Gb` has already converted.
    for (const char c : std::string_view(run)) {
      if (c > ' ' && c < 0x7F) text.replace(text.find(c), 1, chinese::FullWidth(c));
    }
    text.resize(text.size() + 1);
    CHINESE__ReadRun(out, text.data(), "");
    EXPECT_EQ(out, Gb(reading)) << run;
  }
  // `ReadRun` edits the run in place and may insert a 0xFF byte where it stops reading, so the
  // string needs a spare byte. Here the six bytes of １＋２ become seven, and the reading covers the
  // 1 alone.
  std::string cut = FullWidthGb("1+2") + '\0';
  CHINESE__ReadRun(out, cut.data(), "");
  EXPECT_EQ(out, Gb("一"));
  EXPECT_EQ(std::string(cut.data()), FullWidthGb("1") + "\xFF" + FullWidthGb("+2"));

  EXPECT_EQ(_GetCNMeasureIndex(FullWidthGb("mm").c_str()), 5);
  EXPECT_EQ(_GetCNMeasureIndex(FullWidthGb("km").c_str()), 9);
  // An unknown unit gives 0, the index of the blank first row.
  EXPECT_EQ(_GetCNMeasureIndex(FullWidthGb("ma").c_str()), 0);
  EXPECT_EQ(_GetCNMeasureMarkIndex(Gb("℃").c_str()), 3);
  EXPECT_EQ(_GetCNMeasureMarkIndex(Gb("＠").c_str()), 7);
}

// Covers lead bytes B0 to D7 with trail bytes A1 to FE, the last lead stopping at F9: 39 * 94 + 89
// = 3755 characters. The counters are int because these values do not fit a signed char.
TEST(ChineseCalls, ReadEveryCharacterOfTheFirstLevel) {
  const std::string shovel = Gb("锨");  // the one without a reading
  int unread = 0;
  for (int lead = 0xB0; lead <= 0xD7; ++lead) {
    for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
      const char character[] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
      char out[8];
      CHINESE__Predictg2p(character, "", out);
      if (out[0] == '\0' && character != shovel) ++unread;
    }
  }
  EXPECT_EQ(unread, 0);
}

TEST(ChineseCalls, TagSingleCharacters) {
  const std::pair<const char*, const char*> tags[] = {
      {"的", "u"}, {"在", "p"},   {"和", "c"},     {"这", "r"},  {"个", "q"}, {"一", "m"},
      {"上", "f"}, {"天", "t"},   {"哎", "e"},     {"为", "v"},  {"好", "a"}, {"不", "d"},
      {"长", "n"}, {"。", "etc"}, {"「", "n"},     {"Ａ", "nx"}, {"Ｋ", "n"}, {"ｚ", "q"},
      {"９", "t"}, {"０", "m"},   {"ＡＢＣ", "n"}, {"n", "v"},   {"a", "n"},  {"", "n"},
  };
  for (const auto& [word, tag] : tags) {
    // Just enough for "etc", the longest tag expected here, and its terminator.
    char out[4];
    CHINESE__PredictPosTag(Gb(word).c_str(), out);
    EXPECT_STREQ(out, tag) << word;
  }
}

class ChineseVoice : public testing::Test {
 protected:
  // `SetUp` rather than a constructor, so that ASSERT_EQ can skip the test body when the voice
  // does not start.
  void SetUp() override {
    WriteMandarinTestVoice(folder_, files_);
    ASSERT_EQ(CHINESE_Initialize(&files_), kResultOk);
  }
  void TearDown() override {
    CHINESE_Clean();
    CHINESE_Finalize();
  }

  TempFolder folder_;
  _TypeModelFiles files_;
  CLabel labels_;
};

TEST_F(ChineseVoice, PausesAtAComma) {
  ASSERT_EQ(CHINESE_Process("你好，世界。", &labels_, 1, 1), kResultOk);
  std::vector<std::string> pauses;
  for (const LabelItem& item : labels_.items()) {
    if (item.phone.id == 2) pauses.push_back(item.text);
  }
  EXPECT_THAT(pauses, testing::ElementsAre("h^ao-sp+o=ih/x_x/S:x@x_x/U:x=x_x/T:x"));
  EXPECT_STREQ(labels_.GetPhoneticString(), "nǐhǎo,  shìjiè。");
}

// The steps build on each other. The null text must leave `labels` empty, or the next call would
// be refused as the repeated one is; that refusal in turn must leave the first phonetic string
// intact.
TEST(ChineseCalls, KeepTheirOrder) {
  CLabel labels;
  EXPECT_EQ(CHINESE_Process("你好", &labels, 1, 0), kResultFrontEndNotInitialized);
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  ASSERT_EQ(CHINESE_Initialize(&files), kResultOk);
  EXPECT_EQ(CHINESE_Initialize(&files), kResultAnalysisStarted);
  EXPECT_EQ(CHINESE_Process(nullptr, &labels, 1, 0), kResultNoWords);
  EXPECT_EQ(CHINESE_Process("你好。", &labels, 1, 1), kResultOk);
  EXPECT_EQ(labels.items().size(), 6u);
  EXPECT_EQ(CHINESE_Process("你好。", &labels, 1, 1), kResultLabelQueueNotEmpty);
  EXPECT_STREQ(labels.GetPhoneticString(), "nǐhǎo。");
  EXPECT_EQ(CHINESE_Clean(), kResultOk);
  EXPECT_EQ(CHINESE_Finalize(), kResultOk);
  EXPECT_EQ(CHINESE_Process("你好", &labels, 1, 0), kResultFrontEndNotInitialized);
}

TEST(ChineseCalls, ExpandReadingTagsInPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"|［Ｐｈ＿＃］１２３４５６７８９０１［／Ｐｈ＿＃］|", "幺二三四五六七八九零幺"},
      {"|［Ｐｈ＿＃］１２［／Ｐｈ＿＃］|", "十二"},  // short, opening a run: a number
      {"|［ＤＧ＿＃］１２［／ＤＧ＿＃］|", "一二"},
      {"号码|［ＰＮ＿＃］１０［／ＰＮ＿＃］|", "号码一零"},
      {"|［Ｐｈ＿＃］１２|", "|［Ｐｈ＿＃］１２|"},  // no closing tag
  };
  for (const auto& [text, expanded] : cases) {
    std::string work = Gb(text);
    CHINESE__ExpandTags(work.data());
    // The size of `work` does not change when the text inside gets shorter, so the result is read
    // up to its new terminator.
    EXPECT_EQ(std::string(work.c_str()), Gb(expanded)) << text;
  }
  CHINESE__ExpandTags(nullptr);
}

TEST(ChineseCalls, ShareOneScratchBuffer) {
  // Both pointers lead to the same memory, so a write through one overwrites what the other shows.
  EXPECT_EQ(gpBuffer_CHAR, gTemporaryBuffer);
  EXPECT_EQ(static_cast<void*>(gpBuffer_WORD), static_cast<void*>(gTemporaryBuffer));
  EXPECT_EQ(gsBuffer, 102400);
  EXPECT_EQ(sizeof gTemporaryBuffer, 102400u);
}

TEST(ChineseCalls, PreprocessIntoBuffersOfTheirSize) {
  std::vector<char> normalised(10240, 'x');
  std::vector<char> source(10240, 'x');
  EXPECT_EQ(ChinesePreprocess_Do(normalised.data(), source.data(), Gb("价格是12.5元").c_str()), 0);
  EXPECT_EQ(std::string(normalised.data()), Gb("价格是|十二点五|元|"));
  EXPECT_EQ(std::string(source.data()), Gb("价格是|１２．５|元|"));

  // The full stops are settled only where four bytes follow: a text under six bytes keeps its
  // stop, and so does the end of a longer one.
  const std::tuple<const char*, const char*, const char*> stops[] = {
      {"A.", "|Ａ||．|", "|Ａ||．|"},
      {"A. 好", "|Ａ||||　|好|", "|Ａ||||　|好|"},
      {"第1.", "第|一|", "第|１．|"},
      {"第1.好的", "第|一||、|好的|", "第|１||、|好的|"},
  };
  // Counted in two-byte characters, "A." is 4 bytes and "第1." is 6 with nothing after the stop, so
  // both keep it. In "第1.好的" four bytes follow, and the stop becomes 、.
  for (const auto& [text, reading, written] : stops) {
    ChinesePreprocess_Do(normalised.data(), source.data(), Gb(text).c_str());
    EXPECT_EQ(std::string(normalised.data()), Gb(reading)) << text;
    EXPECT_EQ(std::string(source.data()), Gb(written)) << text;
  }

  // Too long for the buffers: both are cut after the same run.
  const std::string text = Gb(std::string(6000, '5') + "元");
  ChinesePreprocess_Do(normalised.data(), source.data(), text.c_str());
  const std::string keptNormalised(normalised.data());
  const std::string keptSource(source.data());
  EXPECT_GT(keptSource.size(), 8000u);
  EXPECT_EQ(keptSource.back(), '\xFF');
  // Equal counts of the 0xFF mark show that the two texts still match run by run after the cut.
  EXPECT_EQ(std::ranges::count(keptNormalised, '\xFF'), std::ranges::count(keptSource, '\xFF'));

  // Without both buffers nothing is made, and the one given is left empty.
  EXPECT_EQ(ChinesePreprocess_Do(normalised.data(), nullptr, Gb("你好").c_str()), -1);
  EXPECT_EQ(normalised[0], '\0');
  EXPECT_EQ(ChinesePreprocess_Do(nullptr, source.data(), Gb("你好").c_str()), -1);
  EXPECT_EQ(source[0], '\0');
}

}  // namespace
}  // namespace zuv::test
