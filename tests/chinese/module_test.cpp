#include "chinese/module.h"

#include <gmock/gmock.h>

#include "chinese/gb_fixture.h"
#include "chinese/segmenter.h"
#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "languages/english/tiny_english.h"
#include "support/folders.h"
#include "voice/model_files.h"

namespace zuv::test {
namespace {

using chinese::ChineseModule;
using testing::ElementsAre;

class ChineseModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteMandarinTestVoice(folder_, files_);
    ASSERT_EQ(module_.Initialize(files_), kResultOk);
  }

  std::vector<std::string> Labels(std::string_view text) {
    labels_.Finalize();
    EXPECT_EQ(module_.Process(text, labels_, true, false), kResultOk) << text;
    std::vector<std::string> lines;
    for (const LabelItem& item : labels_.items()) lines.push_back(item.text);
    return lines;
  }

  // "word/tag/syllables" of each word of the last sentence, in UTF-8 written as GB.
  std::vector<std::string> Words(std::string_view text) {
    Labels(text);
    std::vector<std::string> words;
    for (const chinese::Word& word : module_.sentence()) {
      std::string syllables = word.syllables;
      while (syllables.ends_with(' ')) syllables.pop_back();
      words.push_back(word.normalised + "/" + word.tag + "/" + syllables);
    }
    return words;
  }

  TempFolder folder_;
  _TypeModelFiles files_;
  ChineseModule module_;
  CLabel labels_;
};

TEST_F(ChineseModuleTest, WritesTheLabelsOfATwoSyllableWord) {
  EXPECT_THAT(
      Labels("你好。"),
      ElementsAre("x^x-sp+n=ii/x_x/S:x@x_x/U:x=x_x/T:x", "x^sp-n+ii=h/x_0/S:1@2_2/U:1=1_1/T:1",
                  "sp^n-ii+h=ao/3_0/S:1@2_2/U:1=1_1/T:1", "n^ii-h+ao=sp/x_0/S:2@1_2/U:1=1_1/T:1",
                  "ii^h-ao+sp=x/3_3/S:2@1_2/U:1=1_1/T:1", "h^ao-sp+x=x/x_x/S:x@x_x/U:x=x_x/T:x"));
  std::vector<uint16_t> ids;
  for (const LabelItem& item : labels_.items()) ids.push_back(item.phone.id);
  EXPECT_THAT(ids, ElementsAre(4, 65535, 65535, 65535, 65535, 4));
  const chinese::PhoneRecord& n = module_.records()[1];
  EXPECT_EQ(n.wordClass, 12);  // "l"
  EXPECT_EQ(n.previousWordClass, 0);
  EXPECT_EQ(n.wordPhones, 6);  // with both pauses
  EXPECT_EQ(n.minorPhraseSize, 1);
  EXPECT_EQ(n.sentenceSize, 1);
}

TEST_F(ChineseModuleTest, PausesBeforeAConjunction) {
  const std::vector<std::string> lines = Labels("我们研究生命但是他们研究起源");
  std::vector<uint16_t> ids;
  for (const LabelItem& item : labels_.items()) ids.push_back(item.phone.id);
  const auto pause = std::ranges::find(ids, 2) - ids.begin();
  ASSERT_LT(pause, std::ssize(lines));
  // The final of 命 before the pause has "t" on its right and goes on in its word; "p" stands two
  // before; after the pause a new major phrase starts.
  EXPECT_EQ(lines[pause - 1], "eb^m-ig+t=d/4_0/S:2@1_2/U:3=1_3/T:0");
  EXPECT_EQ(lines[pause - 2], "o^eb-m+ig=p/x_0/S:2@1_2/U:3=1_3/T:0");
  EXPECT_EQ(lines[pause], "m^ig-sp+d=an/x_x/S:x@x_x/U:x=x_x/T:x");
  EXPECT_EQ(lines[pause + 1], "ig^sp-d+an=o/x_0/S:1@2_2/U:1=4_4/T:0");
}

TEST_F(ChineseModuleTest, CapsLongPhrasesAndRenamesTheRetroflexSuffix) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "我们";
  const std::vector<std::string> lines = Labels(text);
  EXPECT_THAT(lines[1], testing::EndsWith("/U:1=25_18/T:0"));
  EXPECT_THAT(lines[lines.size() - 2], testing::EndsWith("/U:25=1_18/T:1"));

  // 花儿 with the suffix read "r5": every slot shows "rr", and its own tone is "x".
  chinese::Sentence words(1);
  words[0].phones = "h ua1 r5 ";
  words[0].breakLevel = chinese::kBreakLong;
  auto records = chinese::MakePhoneRecords(words);
  const auto suffixed = chinese::WriteLabels(records);
  ASSERT_EQ(suffixed.size(), 5u);
  EXPECT_EQ(suffixed[2].text, "sp^h-ua+rr=sp/1_0/S:1@2_2/U:1=1_1/T:1");
  EXPECT_EQ(suffixed[3].text, "h^ua-rr+sp=x/x_3/S:2@1_2/U:1=1_1/T:1");  // a syllable of its own
}

TEST_F(ChineseModuleTest, CountsWordsAndPhrases) {
  Labels("我们研究生命，他们研究起源。");
  std::vector<std::string> levels;
  for (const chinese::Word& word : module_.sentence()) {
    levels.push_back(std::to_string(word.breakLevel));
  }
  // The word before the comma takes the pause, since the comma has no phones to carry one.
  EXPECT_THAT(levels, ElementsAre("1", "1", "3", "3", "1", "1", "3"));
  const auto& records = module_.records();
  EXPECT_EQ(records.front().majorPhraseSize, 3);
  EXPECT_EQ(records[1].nextWordClass, 20);  // 研究 "v"
  EXPECT_EQ(records[1].nextWordPhones, 3);  // ic2 j iu1
  EXPECT_EQ(records.back().wordFromSentenceEnd, 1);
}

struct Analysis {
  const char* text;
  std::vector<const char*> words;  // "word/tag/syllables"
};

TEST_F(ChineseModuleTest, SegmentsTagsAndReadsSentences) {
  const Analysis cases[] = {
      {"你好，世界。", {"你好/l/nii3 hao3", "，/etc/", "世界/n/oih4 jie4"}},
      {"研究生命起源", {"研究/v/ic2 jiu1", "生命/n/oeb1 mig4", "起源/n/qii3 vb2"}},
      {"一个", {"一个/m/ii2 gee4"}},
      {"一个人", {"一/m/ii1", "个人/n/gee4 ren2"}},
      {"鱼", {"鱼/n/vv2"}},
      {"首都", {"首都/n/oou3 duu1"}},
      {"音乐", {"音乐/n/in1 ve4"}},
  };
  for (const Analysis& row : cases) {
    std::vector<std::string> expected;
    for (const char* word : row.words) expected.push_back(Gb(word));
    EXPECT_EQ(Words(row.text), expected) << row.text;
  }
}

TEST_F(ChineseModuleTest, WritesPinyin) {
  const std::pair<const char*, const char*> cases[] = {
      {"你好。", "nǐhǎo。"},
      {"鱼", "yú\r\n"},
      {"绿色的去", "lǜsè de qù\r\n"},
      {"你好，世界！", "nǐhǎo,  shìjiè！"},  // the pause, then a blank after each word
      {"ABC", "ēibīsēi\r\n"},
  };
  for (const auto& [text, pinyin] : cases) {
    labels_.Finalize();
    ASSERT_EQ(module_.Process(text, labels_, false, true), kResultOk) << text;
    EXPECT_TRUE(labels_.items().empty());
    EXPECT_STREQ(labels_.GetPhoneticString(), pinyin) << text;
  }
}

TEST_F(ChineseModuleTest, ReadsLatinWordsWithTheEnglishDataWhenItCan) {
  module_.Finalize();
  TinyEnglish english;
  english.letterRules = "c -> k\n a -> ae1\n t -> t";
  files_.setPath(kVoiceFileLanguageData, folder_.write("with_rules.lng", english.Write()));
  ASSERT_EQ(module_.Initialize(files_), kResultOk);
  const Analysis cases[] = {
      {"car", {"ｃａｒ/n/EK EAA ER"}},  // the lexicon
      {"TV", {"ＴＶ/n/ET EIY"}},        // an acronym, spelled; V has no reading
      {"cat", {"ｃａｔ/n/EK EAE ET"}},  // letter to sound
  };
  for (const Analysis& row : cases) {
    std::vector<std::string> expected;
    for (const char* word : row.words) expected.push_back(Gb(word));
    EXPECT_EQ(Words(row.text), expected) << row.text;
  }
  labels_.Finalize();
  ASSERT_EQ(module_.Process("car", labels_, true, false), kResultOk);
  EXPECT_EQ(labels_.items()[1].text, "x^sp-EK+EAA=ER/x_x/S:0@0_0/U:0=0_0/T:0");
}

TEST_F(ChineseModuleTest, AnswersBadCalls) {
  EXPECT_EQ(module_.Process("", labels_, true, false), kResultNoWords);
  EXPECT_EQ(module_.Initialize(files_), kResultAnalysisStarted);
  labels_.Finalize();
  module_.Finalize();
  EXPECT_EQ(module_.Process("你好", labels_, true, false), kResultFrontEndNotInitialized);
  _TypeModelFiles missing;
  EXPECT_EQ(module_.Initialize(missing), kResultAnalysisNotSetUp);
}

TEST_F(ChineseModuleTest, SpeaksOrRefusesHostileTexts) {
  const std::string hostile[] = {
      "\xC4",                    // half a character
      "\xFF\xFE\x80",            // undecodable
      "[Ph_#]123",               // a tag without its partner
      "[/Ph_#]1[Ph_#]",          // a closing tag before its opening tag
      std::string(200000, '1'),  // digits only
      std::string(100000, '+'),  // symbols only
      "1-1-1-1-1-1-1-1x",        // a run cut again and again
      "_abc",
  };
  for (const std::string& text : hostile) {
    labels_.Finalize();
    const auto result = module_.Process(text, labels_, true, false);
    EXPECT_TRUE(result == kResultOk || result == kResultNoWords) << text.substr(0, 20);
  }
}

}  // namespace
}  // namespace zuv::test
