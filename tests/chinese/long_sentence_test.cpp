// A sentence that fits the module's buffers and 16-bit counts is read whole; one that does not is
// refused whole, through both C roads, and leaves nothing behind.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "chinese/gb_fixture.h"
#include "chinese/record_counts.h"
#include "frontend/utterance/label_queue.h"
#include "languages/english/tiny_english.h"
#include "support/folders.h"
#include "voice/model_files.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

constexpr size_t kBuffer = 10240;

std::string Repeated(std::string_view piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The English data reads the letter a as 64 phones and b as one, so that one Latin word can reach
// the most phones that a record counts.
constexpr int kPhonesOfA = 64;

std::string LetterRules() {
  std::string rules = "b -> p\n a -> p";
  for (int i = 1; i < kPhonesOfA; ++i) rules += "+t";
  return rules;
}

class ChineseLongSentences : public testing::Test {
 protected:
  void SetUp() override {
    TinyEnglish english;
    english.letterRules = rules_;
    files_.setPath(kVoiceFileLanguageData, folder_.write("zh.lng", english.Write()));
    files_.setPath(
        kVoiceFilePhraseBreak,
        folder_.write("zh.pb", voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel())));
    ASSERT_EQ(CHINESE_Initialize(&files_), kResultOk);
    ASSERT_EQ(CHINESE_InitLingAnal(&files_, &context_), 0);
    CHINESE_InitInfoLab(&records_);
  }
  void TearDown() override {
    CHINESE_ClearInfoLab(&records_);
    CHINESE_ClearLingAnal(&context_);
    CHINESE_Clean();
    CHINESE_Finalize();
  }

  // The analysis of a UTF-8 text through CHINESE_ProcessLingAnal, and the number of labels that
  // CHINESE_Process writes of it, which must agree with it.
  int Analyse(const std::string& utf8) {
    const int result = CHINESE_ProcessLingAnal(&context_, Gb(utf8).c_str(), &records_);
    CLabel labels;
    EXPECT_EQ(CHINESE_Process(utf8.c_str(), &labels, 1, 0),
              result == 0 ? kResultOk : kResultNoWords);
    EXPECT_EQ(labels.items().size(), static_cast<size_t>(records_.count));
    CHINESE_Clean();
    return result;
  }

  void ExpectRefused(const std::string& utf8) {
    // A sentence that was read before is forgotten too.
    ASSERT_EQ(CHINESE_ProcessLingAnal(&context_, Gb("你好。").c_str(), &records_), 0);
    EXPECT_EQ(Analyse(utf8), -1);
    EXPECT_EQ(records_.count, 0);
    EXPECT_EQ(records_.records, nullptr);
    EXPECT_EQ(GetSizeMyVector(&context_.sentence), 0);
  }

  const std::string rules_ = LetterRules();
  TempFolder folder_;
  _TypeModelFiles files_;
  CHINESE_Context context_{};
  InfoLabRecords records_;
};

// 5,119 characters and the closing mark fill the 10,240 bytes with the terminating zero.
TEST_F(ChineseLongSentences, ReadTheLongestChineseSentenceWholeAndRefuseOneCharacterMore) {
  const std::string longest = Repeated("你好", 2559) + "你";
  ASSERT_EQ(Analyse(longest), 0);
  const int words = GetSizeMyVector(&context_.sentence);
  EXPECT_EQ(words, 2560);
  ASSERT_GT(records_.count, 2 * 5119);
  for (int i = 0; i < records_.count; ++i) {
    for (const int count : CountsOf(records_.records[i])) ASSERT_GE(count, 0) << "record " << i;
    ASSERT_EQ(records_.records[i].sentenceSize, words);
  }
  const InfoLab& last = records_.records[records_.count - 1];
  EXPECT_STREQ(last.name, "pau3");
  EXPECT_EQ(last.syllableIndex, 5118);  // the closing pause shares the last syllable's
  EXPECT_EQ(last.wordIndex, words - 1);
  EXPECT_EQ(last.wordInSentence, words);

  ExpectRefused(longest + "你");
}

// Marks and readings take room too: the limit is on the texts, not on the input.
TEST_F(ChineseLongSentences, RefuseASentenceWhoseTextsOutgrowTheirBuffers) {
  struct Case {
    const char* what;
    std::string fits;
    std::string tooLong;
  };
  const Case cases[] = {
      // A letter and a space are two runs, 8 bytes once marked.
      {"the marked text", Repeated("a ", 1279), Repeated("a ", 1280)},
      // "5% " is 10 bytes marked, but reads 百分之五: 14 bytes of normalised text.
      {"the normalised text", Repeated("5% ", 731), Repeated("5% ", 732)},
      // Many tags shrink to their readings, but only what fits the buffer is read at all.
      {"the marked text before its tags are read", Repeated("[Ph_#]110[/Ph_#]", 319),
       Repeated("[Ph_#]110[/Ph_#]", 320)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Analyse(row.fits), 0);
    EXPECT_GT(records_.count, 0);
    ExpectRefused(row.tooLong);
  }
}

// 511 letters a and 61 b are 32,765 phones in one word, and the pauses at the sentence's ends
// belong to it too: its phone count is the largest that a record holds.
TEST_F(ChineseLongSentences, RefuseAWordOfMorePhonesThanARecordCounts) {
  const std::string word = std::string(511, 'a') + std::string(61, 'b');
  ASSERT_EQ(Analyse(word), 0);
  ASSERT_EQ(records_.count, 32767);
  for (int i = 0; i < records_.count; ++i) ASSERT_EQ(records_.records[i].wordPhones, 32767);
  EXPECT_EQ(GetSizeMyVector(&context_.sentence), 1);
  ExpectRefused(word + "b");
}

// The segmenter takes the texts of those buffers and no longer ones, which would cost a word record
// of 15 KB for each character.
TEST(ChineseLongInput, SegmentOnlyTextsOfTheBuffersSize) {
  MyVector sentence;
  CHINESE_InitSent(&sentence);
  const std::string longest = Gb(Repeated("的", 5119));  // a word each
  EXPECT_EQ(CHINESE_FillSent(&sentence, longest.c_str(), longest.c_str()), 0);
  EXPECT_EQ(GetSizeMyVector(&sentence), 5119);
  const std::string tooLong = longest + Gb("的");
  EXPECT_EQ(CHINESE_FillSent(&sentence, tooLong.c_str(), longest.c_str()), -1);
  EXPECT_EQ(GetSizeMyVector(&sentence), 0);
  CHINESE_ClearSent(&sentence);
}

// A long input is read only as far as its marked form fits: what ChinesePreprocess_Do gives for it
// is what it gives for that start of it, however much follows.
TEST(ChineseLongInput, NormaliseOnlyWhatFitsTheBuffers) {
  const auto preprocess = [](const std::string& utf8) {
    std::vector<char> normalised(kBuffer), source(kBuffer);
    EXPECT_EQ(ChinesePreprocess_Do(normalised.data(), source.data(), Gb(utf8).c_str()), 0);
    return std::pair<std::string, std::string>(normalised.data(), source.data());
  };
  const std::string tags = Repeated("[Ph_#]110[/Ph_#]", 20000);
  // One run of full-width characters: its mark, 5,118 characters and its closing mark.
  const auto fitting = preprocess(tags.substr(0, 5118));
  EXPECT_EQ(preprocess(tags), fitting);
  EXPECT_EQ(fitting.first.substr(0, 8), Gb("一百一十"));  // the first tag opened the run
  EXPECT_LT(fitting.first.size(), 5000u);                 // the tags are read, and take no room

  const std::string chinese = Repeated("你好", 100000);
  const auto cut = preprocess(chinese);
  EXPECT_EQ(cut.first, Gb(chinese.substr(0, 5119 * 3) + "|"));
  EXPECT_EQ(cut.second, cut.first);
}

}  // namespace
}  // namespace zuv::test
