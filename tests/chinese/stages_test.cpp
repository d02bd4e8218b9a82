/*
 * Runs the Chinese text stages singly and then as a whole, against small models written to a
 * temporary folder. The stage tests share the fixture's sentence: it is filled, tagged, turned
 * into phones and given break levels in that order, with the results kept in the same word
 * records. The tests of the whole path use a CHINESE_Context, which has its own sentence, and get
 * phone records or pinyin back. Others load the two models from good, short and oddly sized input
 * and check the return codes, the table layout and the room the output takes.
 */
#include <fcntl.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "chinese/gb_fixture.h"
#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "support/folders.h"
#include "voice/model_files.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

class ChineseStages : public testing::Test {
 protected:
  // All three records are initialised here, so the destructor can release them even when a test
  // loads nothing or stops at a failed assertion.
  ChineseStages() {
    CHINESE_InitSent(&sentence_);
    CART_Initialize(&cart_);
    InitCRF(&crf_);
  }
  ~ChineseStages() override {
    CHINESE_ClearSent(&sentence_);
    // Some tests finalize cart_ themselves, so this can be the second call on the same record;
    // CART_Finalize has to bear that.
    CART_Finalize(&cart_);
    ClearCRF(&crf_);
  }

  // The index must be below the sentence size, since GetValueMyVector gives null past the end. The
  // reference points into the vector's storage: do not keep it across a call that resizes the
  // sentence.
  const CHINESE_Word& Word(int i) {
    return *static_cast<const CHINESE_Word*>(GetValueMyVector(&sentence_, i));
  }

  // Runs CHINESE_ConversionG2P over words of these normalised texts, all with one tag.
  void ConvertWords(const std::vector<std::string>& texts, const char* tag) {
    // An empty list fails here, because a size of 0 is refused. A failed ASSERT leaves only this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(CHINESE_SetEojeolSize(&sentence_, std::ssize(texts)), 0);
    for (int i = 0; i < std::ssize(texts); ++i) {
      auto* word = static_cast<CHINESE_Word*>(GetValueMyVector(&sentence_, i));
      // The copies are not bounded: each text and the tag must fit their fields with the
      // terminating zero.
      std::strcpy(word->normalised, texts[i].c_str());
      std::strcpy(word->tag, tag);
    }
    // The tests that use this helper leave cart_ initialised but not loaded, so the readings they
    // expect do not depend on the model file.
    EXPECT_EQ(CHINESE_ConversionG2P(&cart_, &sentence_), 0);
  }

  // Starts an analysis context over the test models; the context reads analysisFiles_.
  void StartAnalysis(CHINESE_Context& context) {
    // Both paths have to be set before CHINESE_InitLingAnal, which is handed the file list.
    analysisFiles_.setPath(kVoiceFilePhraseBreak, crfPath_);
    analysisFiles_.setPath(kVoiceFileCart, cartPath_);
    ASSERT_EQ(CHINESE_InitLingAnal(&analysisFiles_, &context), 0);
  }

  // Declared before the two paths because members are initialised in the order of declaration, and
  // both initialisers write into this folder.
  TempFolder folder_;
  const std::string cartPath_ =
      folder_.write("zh.cart", voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel()));
  const std::string crfPath_ =
      folder_.write("zh.pb", voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel()));
  _TypeModelFiles analysisFiles_;
  MyVector sentence_;
  CART_Model cart_;
  CRFModel crf_;
};

TEST_F(ChineseStages, RunOneAfterAnother) {
  std::vector<char> normalised(10240);
  std::vector<char> source(10240);
  ChinesePreprocess_Do(normalised.data(), source.data(), Gb("研究生命起源，cat").c_str());
  // Cuts the two texts into five words: 研究, 生命, 起源, the comma and cat. The checks below use these
  // indices, 0 to 4.
  ASSERT_EQ(CHINESE_FillSent(&sentence_, normalised.data(), source.data()), 0);
  ASSERT_EQ(GetSizeMyVector(&sentence_), 5);
  EXPECT_EQ(Word(1).normalised, Gb("生命"));
  EXPECT_STREQ(Word(1).tag, "n");
  // Filling alone leaves the comma without a tag, and a break level of -1 stands for one not yet
  // predicted.
  EXPECT_STREQ(Word(3).tag, "");
  EXPECT_EQ(Word(3).breakLevel, -1);

  EXPECT_EQ(CHINESE_TaggingPosTag(&sentence_), 0);
  EXPECT_STREQ(Word(3).tag, "etc");
  EXPECT_STREQ(Word(4).tag, "n");

  ASSERT_EQ(CART_Load(&cart_, cartPath_.c_str(), nullptr), 0);
  EXPECT_EQ(CHINESE_ConversionG2P(&cart_, &sentence_), 0);
  // Every unit is followed by a space, the last one too. A punctuation mark has no phones, so its
  // field stays empty.
  EXPECT_STREQ(Word(0).phones, "ic2 j iu1 ");
  EXPECT_STREQ(Word(3).phones, "");
  EXPECT_STREQ(Word(4).syllables, "k ee1 t ");  // "cat" is in the word table

  ASSERT_EQ(CHINESE_InitPhraseBreak(nullptr, &crf_, crfPath_.c_str()), 0);
  // Prediction replaces the -1 that filling left in each word.
  EXPECT_EQ(CHINESE_PredictPhraseBreak(&crf_, &sentence_), 0);
  std::vector<int> levels;
  for (int i = 0; i < 5; ++i) levels.push_back(Word(i).breakLevel);
  EXPECT_THAT(levels, testing::ElementsAre(1, 1, 3, 3, 1));  // before the comma, and the comma
}

TEST_F(ChineseStages, SizeSentences) {
  // A sentence of no words is refused, and the vector stays empty.
  EXPECT_EQ(CHINESE_SetEojeolSize(&sentence_, 0), -1);
  EXPECT_EQ(GetSizeMyVector(&sentence_), 0);
  EXPECT_EQ(CHINESE_SetEojeolSize(&sentence_, 3), 0);
  EXPECT_EQ(CHINESE_ExpandEojeol(&sentence_, 12), 0);
  EXPECT_EQ(GetSizeMyVector(&sentence_), 12);
  // Words added by growing start with the same unset level as any other.
  EXPECT_EQ(Word(11).breakLevel, -1);
  // Expanding only grows: asking for 2 when there are 12 succeeds and changes nothing.
  EXPECT_EQ(CHINESE_ExpandEojeol(&sentence_, 2), 0);
  EXPECT_EQ(GetSizeMyVector(&sentence_), 12);
}

TEST_F(ChineseStages, LoadModelsOrSayWhy) {
  // The codes tell the causes apart: -1 when neither a path nor a file list is given, -2 when the
  // path cannot be opened.
  EXPECT_EQ(CART_Load(&cart_, nullptr, nullptr), -1);
  EXPECT_EQ(CART_Load(&cart_, folder_.path("none").c_str(), nullptr), -2);
  FILE* stream = std::fopen(cartPath_.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // The size caps what may be read: the stream holds a whole model, but 20 bytes are too few for
  // it.
  EXPECT_EQ(CART_Load1(&cart_, stream, 20), -5);
  // The failed load has already read part of the stream, so it must be rewound before the next
  // try.
  std::fseek(stream, 0, SEEK_SET);
  EXPECT_EQ(CART_Load1(&cart_, stream, 1 << 20), 0);
  std::fclose(stream);
  char out[64];
  // The output needs at most 2 + 10 bytes a letter, so 32 for "cab", and 64 is ample.
  CART_Process(&cart_, "cab", out);
  EXPECT_STREQ(out, "\tk ae b");

  // The bad file differs from a readable header only in its last letter. The refusal leaves crf_
  // fit for the load that follows.
  EXPECT_EQ(LoadCRF(nullptr, &crf_, folder_.write("bad.pb", "#binary,crX").c_str()), -1);
  ASSERT_EQ(LoadCRF(nullptr, &crf_, crfPath_.c_str()), 0);
  MyVectorAddr rows;
  InitMyVectorAddr(&rows);
  // Allocated with malloc because ClearMyVectorAddr frees the rows it holds; after the push the
  // test must not free this one itself.
  auto* row = static_cast<MyVector*>(std::malloc(sizeof(MyVector)));
  VECTOR_Initialize(row, 32);
  // An element of this row is 32 bytes, so the name needs a full array of that size: a short
  // literal would be read past its end.
  char name[32] = "cetc";
  PushBackMyVector(row, name);
  PushBackMyVectorAddr(&rows, row);
  MyVector labels;
  VECTOR_Initialize(&labels, CRF_LABEL_SLOT);
  // One row stands for one position in the sentence, so exactly one label comes back, stored as
  // text in a slot of CRF_LABEL_SLOT bytes.
  const float score = EvalCRF(&crf_, &rows, &labels);
  EXPECT_GT(score, 0.5f);
  EXPECT_LE(score, 1.0f);
  ASSERT_EQ(GetSizeMyVector(&labels), 1);
  EXPECT_STREQ(static_cast<const char*>(GetValueMyVector(&labels, 0)), "3");
  VECTOR_Finalize(&labels);
  ClearMyVectorAddr(&rows);
}

TEST_F(ChineseStages, AnalyseASentenceIntoPhoneRecords) {
  _TypeModelFiles files;
  files.setPath(kVoiceFilePhraseBreak, crfPath_);
  files.setPath(kVoiceFileCart, cartPath_);
  CHINESE_Context context{};
  ASSERT_EQ(CHINESE_InitLingAnal(&files, &context), 0);
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  ASSERT_EQ(CHINESE_ProcessLingAnal(&context, Gb("你好。").c_str(), &records), 0);
  ASSERT_EQ(records.count, 6);
  // The records open with a pause, and as nothing comes before it, its left neighbour is "nil".
  EXPECT_STREQ(records.records[0].name, "pau3");
  EXPECT_STREQ(records.records[0].before, "nil");
  EXPECT_STREQ(records.records[2].name, "ii3");
  EXPECT_EQ(records.records[2].tone, '3');
  // Syllables count from 0: record 4 lies in 好, index 1, the second of the word's 2 syllables.
  EXPECT_EQ(records.records[4].syllableIndex, 1);
  EXPECT_EQ(records.records[4].wordSyllables, 2);
  // Punctuation alone succeeds with no records, while an empty text is an error. The same records
  // are passed again without clearing, so each run must reset the count.
  EXPECT_EQ(CHINESE_ProcessLingAnal(&context, Gb("。").c_str(), &records), 0);
  EXPECT_EQ(records.count, 0);
  EXPECT_EQ(CHINESE_ProcessLingAnal(&context, "", &records), -1);
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
}

// 「00」 before 年 reads as nothing; the words after it keep their own written forms, and the
// comma still gives its pause.
TEST_F(ChineseStages, PassOverARunThatReadsAsNothing) {
  CHINESE_Context context{};
  ASSERT_NO_FATAL_FAILURE(StartAnalysis(context));
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  ASSERT_EQ(CHINESE_ProcessLingAnal(&context, Gb("他在00年离开，后来回国").c_str(), &records), 0);
  std::vector<std::string> words;
  int commaLevel = 0;
  for (int i = 0; i < GetSizeMyVector(&context.sentence); ++i) {
    const auto& word = *static_cast<const CHINESE_Word*>(GetValueMyVector(&context.sentence, i));
    // The written and the normalised text are cut side by side. If the dropped 00 stayed in just
    // one of them, the words after it would be paired with the wrong written form.
    EXPECT_STREQ(word.source, word.normalised) << i;
    words.push_back(word.normalised);
    if (word.source == Gb("，")) commaLevel = word.breakLevel;
  }
  EXPECT_EQ(testing::PrintToString(words),
            testing::PrintToString(std::vector<std::string>{
                Gb("他"), Gb("在"), Gb("年"), Gb("离开"), Gb("，"), Gb("后来"), Gb("回国")}));
  EXPECT_EQ(commaLevel, 3);
  int pauses = 0;
  // Only pau2 is counted, the pause of the comma; the pause that opens a sentence is pau3.
  for (int i = 0; i < records.count; ++i)
    pauses += std::strcmp(records.records[i].name, "pau2") == 0;
  EXPECT_EQ(pauses, 1);
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
}

// Reading stops at such a character and does not skip it: in 中Ａ国 the phones of 中 stay, but those
// of 国 are lost, though the last case shows that 国 has a reading.
TEST_F(ChineseStages, EndAWordsPhonesAtTheFirstCharacterWithoutAReading) {
  struct Case {
    const char* word;
    const char* phones;
  };
  // Full-width letters inside a Chinese word have no reading.
  const Case cases[] = {{"Ａ中", ""}, {"中Ａ国", "u ob1 "}, {"中国", "u ob1 g uo2 "}};
  std::vector<std::string> texts;
  for (const Case& row : cases) texts.push_back(Gb(row.word));
  ASSERT_NO_FATAL_FAILURE(ConvertWords(texts, "n"));
  for (int i = 0; i < std::ssize(cases); ++i) {
    EXPECT_STREQ(Word(i).phones, cases[i].phones) << cases[i].word;
  }
}

TEST_F(ChineseStages, WritePinyinOfTheSentenceInTheirContext) {
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder_, files);
  ASSERT_EQ(CHINESE_Initialize(&files), 0);
  CLabel labels;
  // Leaves 世界 in the module's sentence. The pinyin below must come from the context passed in, so
  // that word must not turn up in it.
  ASSERT_EQ(CHINESE_Process("世界。", &labels, 1, 1), 0);  // the module's own sentence

  CHINESE_Context context{};
  ASSERT_EQ(CHINESE_InitLingAnal(&files, &context), 0);
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  ASSERT_EQ(CHINESE_ProcessLingAnal(&context, Gb("你好，朋友。").c_str(), &records), 0);
  char pinyin[64] = "junk";
  // The result counts bytes with the terminating zero: 7 for nǐhǎo, 1 for the comma, 2 spaces, 8
  // for péngyou, 3 for the ending and 1 for the zero make 22.
  EXPECT_EQ(GetPhoneticString(pinyin, sizeof pinyin, &context, "。"), 22);
  EXPECT_STREQ(pinyin, "nǐhǎo,  péngyou。");
  // The 7 bytes of nǐhǎo and the zero fill the 8 exactly, so neither the comma nor the ending is
  // written.
  EXPECT_EQ(GetPhoneticString(pinyin, 8, &context, "。"), 8);  // cut at a whole character
  EXPECT_STREQ(pinyin, "nǐhǎo");
  // Without a context the result is 0, yet the buffer is still set to an empty string.
  EXPECT_EQ(GetPhoneticString(pinyin, sizeof pinyin, nullptr, "。"), 0);
  EXPECT_STREQ(pinyin, "");

  // A phone that the pinyin has no spelling for, such as the suffix of 花儿, is written "---".
  auto* word = static_cast<CHINESE_Word*>(GetValueMyVector(&context.sentence, 0));
  // The pinyin is built from the phones field, so changing it changes the output though the word's
  // text stays. The leading pause writes nothing, and the comma goes with the phones replaced
  // here.
  std::strcpy(word->phones, "pau3 h ua1 r5 ");
  // An ending of "x" comes out as a line break, while the full stop above was copied as it is. The
  // count is 4 + 3 + 2 + 8 + 2 bytes and the zero, 20.
  EXPECT_EQ(GetPhoneticString(pinyin, sizeof pinyin, &context, "x"), 20);
  EXPECT_STREQ(pinyin, "huā---  péngyou\r\n");

  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
  CHINESE_Clean();
  CHINESE_Finalize();
}

// A text without words fails and leaves no sentence behind for the pinyin to repeat: it holds
// only the ending.
TEST_F(ChineseStages, ForgetTheLastSentenceWhenATextHasNoWords) {
  _TypeModelFiles files;
  // No letter-to-sound file is set: the context starts without one.
  files.setPath(kVoiceFilePhraseBreak, crfPath_);
  CHINESE_Context context{};
  ASSERT_EQ(CHINESE_InitLingAnal(&files, &context), 0);
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  for (const char* text : {"", "\x01", "\xFF\xFF"}) {
    // A good sentence goes first in each round, so there is something stale to find if the failing
    // call does not clear it.
    ASSERT_EQ(CHINESE_ProcessLingAnal(&context, Gb("你好。").c_str(), &records), 0);
    EXPECT_EQ(CHINESE_ProcessLingAnal(&context, text, &records), -1);
    EXPECT_EQ(records.count, 0);
    EXPECT_EQ(GetSizeMyVector(&context.sentence), 0);
    char pinyin[64] = "junk";
    GetPhoneticString(pinyin, sizeof pinyin, &context, "。");
    EXPECT_STREQ(pinyin, "。") << testing::PrintToString(text);
  }
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
}

TEST_F(ChineseStages, ShowTheCountsOfTheirModels) {
  ASSERT_EQ(LoadCRF(nullptr, &crf_, crfPath_.c_str()), 0);
  size_t weights = 0;
  for (const auto& feature : voicekit::HandSetPhraseBreakModel().features) {
    weights += feature.weights.size();
  }
  EXPECT_EQ(crf_.weightCount, static_cast<int32_t>(weights));
  EXPECT_EQ(crf_.defaultLabelIndex, 2);  // "1", "3", "O"
  EXPECT_EQ(crf_.labelCount, 3u);

  voicekit::CrfModelSource withoutO = voicekit::HandSetPhraseBreakModel();
  withoutO.labels = {"1", "3"};
  // The record still holds the first model, so it is released and initialised again before the
  // second load.
  ClearCRF(&crf_);
  InitCRF(&crf_);
  ASSERT_EQ(
      LoadCRF(nullptr, &crf_, folder_.write("o.pb", voicekit::WriteCrfModel(withoutO)).c_str()), 0);
  // A model whose labels lack "O" gets it added at the end, so two labels become three and the
  // default is again index 2.
  EXPECT_EQ(crf_.defaultLabelIndex, 2);  // appended
  EXPECT_EQ(crf_.labelCount, 3u);

  const voicekit::CartModelSource source = voicekit::HandSetLetterToSoundModel();
  const Bytes file = voicekit::WriteCartModel(source);
  // The value CART_Initialize sets, before any model is loaded.
  EXPECT_EQ(cart_.fillerPhoneId, 255);
  ASSERT_EQ(CART_Load(&cart_, cartPath_.c_str(), nullptr), 0);
  // The letter and phone counts leave out one entry of their tables, while the node and link
  // counts take in all of theirs.
  EXPECT_EQ(cart_.letterCount, source.letters.size() - 1);
  EXPECT_EQ(cart_.phoneCount, source.phones.size() - 1);
  EXPECT_EQ(cart_.nodeCount, source.nodes.size());
  EXPECT_EQ(cart_.linkCount, source.links.size());
  EXPECT_EQ(cart_.loadSize, std::ssize(file) - 3);
  ASSERT_NE(cart_.buffer, nullptr);
  // The buffer holds the file from byte 16 on, unchanged; what comes before that is not kept in
  // it.
  EXPECT_EQ(0, std::memcmp(cart_.buffer, file.data() + 16, file.size() - 16));
  const uint32_t letters = cart_.letterCount + 1;
  const uint32_t phones = cart_.phoneCount + 1;
  // The five tables lie back to back in the one buffer, so their pointers are offsets into it and
  // own nothing. An entry takes 3 bytes for a letter, 10 for a phone, 34 for a node and 4 for a
  // root. There is one root for each counted letter, and the links take the rest.
  EXPECT_EQ(cart_.letterTable, cart_.buffer);
  EXPECT_EQ(cart_.phoneTable, cart_.letterTable + 3 * letters);
  EXPECT_EQ(cart_.nodeTable, cart_.phoneTable + 10 * phones);
  EXPECT_EQ(cart_.rootTable, cart_.nodeTable + 34 * cart_.nodeCount);
  EXPECT_EQ(cart_.linkTable, cart_.rootTable + 4 * cart_.letterCount);
  // Phone ids count from 1, so the name of an id is in row id - 1.
  EXPECT_STREQ(reinterpret_cast<const char*>(cart_.phoneTable) + 10 * (cart_.fillerPhoneId - 1),
               "~");
  EXPECT_EQ(cart_.fillerLetterPosition, letters);  // "~" sorts last
  EXPECT_EQ(cart_.fillerLetterId, letters);
  // Finalizing also nulls the pointers, so nothing is left pointing into the freed buffer.
  CART_Finalize(&cart_);
  EXPECT_EQ(cart_.buffer, nullptr);
  EXPECT_EQ(cart_.linkTable, nullptr);
}

// A size that claims more than the stream holds allocates nothing for it: the record's load size,
// which its buffer follows, is that of the model read, and a stream cut short gets the code of
// the table that is short.
TEST_F(ChineseStages, LoadByWhatTheStreamHoldsNotByTheSizeGiven) {
  const Bytes model = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
  std::string file(model.begin(), model.end());
  const std::string trailed = folder_.write("trailed.cart", file + "tail");
  // The link table is last in the file, so losing 4 bytes shortens that table and no other.
  const std::string cut = folder_.write("cut.cart", file.substr(0, file.size() - 4));
  const int64_t loadSize = std::ssize(model) - 3;
  // The second size would be -1 if it were taken as a signed 32-bit number.
  for (const uint32_t size : {uint32_t{1} << 30, UINT32_MAX}) {
    FILE* stream = std::fopen(trailed.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(CART_Load1(&cart_, stream, size), 0) << size;
    EXPECT_EQ(cart_.loadSize, loadSize) << size;
    char after[8] = {};
    // The loader must stop right after the model, so that a caller can go on reading the same
    // stream.
    EXPECT_STREQ(std::fgets(after, sizeof after, stream), "tail");  // left after the model
    std::fclose(stream);
    char out[64];
    CART_Process(&cart_, "cab", out);
    EXPECT_STREQ(out, "\tk ae b");
    CART_Finalize(&cart_);

    stream = std::fopen(cut.c_str(), "rb");
    EXPECT_EQ(CART_Load1(&cart_, stream, size), -9) << size;  // the link table is short
    EXPECT_EQ(cart_.buffer, nullptr);
    std::fclose(stream);

    _TypeModelFiles files;
    // The same false size, this time through a file record: with a null path, CART_Load takes the
    // model from the file list.
    const _VoiceDataFdInfo record{.reserved = 0,
                                  .kind = kVoiceFileCart,
                                  .descriptor = open(cartPath_.c_str(), O_RDONLY | O_CLOEXEC),
                                  .offset = 0,
                                  .size = size};
    ASSERT_TRUE(files.SetDescriptors({&record, 1}));
    EXPECT_EQ(CART_Load(&cart_, nullptr, &files), 0) << size;
    EXPECT_EQ(cart_.loadSize, loadSize) << size;
    CART_Finalize(&cart_);
  }
}

// The record as a host declares it from the format's description, ending at the filler ids: the
// calls must keep inside it (the sanitizers catch a write past its block).
struct HostCartRecord {
  uint32_t letterCount, phoneCount, nodeCount, linkCount;
  const uint8_t* tables[5];
  uint32_t direction, outputForm;
  uint8_t* buffer;
  int32_t loadSize;
  uint8_t fillerPhoneId, fillerLetterPosition, fillerLetterId;
};

TEST_F(ChineseStages, KeepInsideARecordOfTheFormatsLayout) {
  static_assert(sizeof(HostCartRecord) == sizeof(CART_Model));
  // The block is exactly as large as the host's record, so a write beyond the filler ids leaves
  // the allocation.
  auto* record = static_cast<CART_Model*>(std::calloc(1, sizeof(HostCartRecord)));
  // Zeroed memory is not enough: an initialised record has a filler phone id of 255, not 0.
  ASSERT_EQ(CART_Initialize(record), 0);
  ASSERT_EQ(CART_Load(record, cartPath_.c_str(), nullptr), 0);
  char out[64];
  CART_Process(record, "cab", out);
  EXPECT_STREQ(out, "\tk ae b");
  CART_Finalize(record);
  std::free(record);
}

// A name that fills its entry has no zero in the file: it is read as its first 9 bytes, so that
// the output keeps within 2 + 10 bytes a letter (2 + 14 as lines).
TEST_F(ChineseStages, KeepTheirOutputInTheRoomTheyPromise) {
  const std::string path = folder_.write(
      "long.cart", voicekit::WriteCartModel(voicekit::LongestOutputLetterToSoundModel()));
  ASSERT_EQ(CART_Load(&cart_, path.c_str(), nullptr), 0);
  struct Case {
    uint32_t outputForm;
    size_t bytesALetter;
  };
  for (const Case form : {Case{0, 10}, Case{1, 14}}) {
    cart_.outputForm = form.outputForm;
    for (const std::string& word : {std::string("cat"), std::string(127, 'x')}) {
      const size_t room = 2 + form.bytesALetter * word.size();
      // Allocated at exactly the promised size. In the line form "cat" fills it: a newline, three
      // lines of 14 bytes and the zero make 44, which is 2 + 14 * 3.
      const auto out = std::make_unique<char[]>(room);
      EXPECT_EQ(CART_Process(&cart_, word.c_str(), out.get()), 0);
      EXPECT_LT(std::strlen(out.get()), room) << form.outputForm;
    }
  }
  char out[64];
  cart_.outputForm = 0;
  CART_Process(&cart_, "cat", out);
  EXPECT_STREQ(out, "\tk!!!!!!!! ae!!!!!!! t!!!!!!!!");
  cart_.outputForm = 1;
  CART_Process(&cart_, "cat", out);
  EXPECT_STREQ(out, "\nk!!!!!!!! 255\nae!!!!!!! 255\nt!!!!!!!! 255\n");
}

// Letters a and b; a's phone is y when the phone decided beside it (k = 1: the next letter's, the
// only side decided first when the last letter goes first) is x, else x; b is always z, a leaf
// whose value is 0.
voicekit::CartModelSource ModelThatLooksAhead() {
  voicekit::CartModelSource model;
  model.letters = {"a", "b", "~"};
  model.phones = {"-", "x", "y", "z", "~"};
  // A set of phone ids with one bit each, 256 in 32 bytes. Ids count from 1, so x, second in the
  // list, has id 2 and bit 2 of the first byte.
  std::vector<uint8_t> isX(32);
  isX[0] = 1 << 2;
  model.nodes.push_back({'P', 1, isX});
  const uint16_t leaf = 1;
  model.roots = {0, 3};
  // Letter a starts at link 0, which asks node 0: yes leads to link 1, phone 3 (y) with value 2,
  // and no to link 2, phone 2 (x) with value 1. Letter b starts at link 3, a leaf for phone 4 (z).
  // The only node has index 0, and 1 marks a leaf.
  model.links = {{0, 1, 2, 0, 0}, {leaf, 0, 0, 3, 2}, {leaf, 0, 0, 2, 1}, {leaf, 0, 0, 4, 0}};
  return model;
}

TEST_F(ChineseStages, DecideLettersInTheirModelsDirectionAndWriteTheirForm) {
  const std::string path =
      folder_.write("ahead.cart", voicekit::WriteCartModel(ModelThatLooksAhead()));
  ASSERT_EQ(CART_Load(&cart_, path.c_str(), nullptr), 0);
  struct Case {
    uint32_t direction, outputForm;
    const char* word;
    const char* out;
  };
  // Traced for "aa" from last to first: the second a has nothing after it and becomes x; the first
  // a then sees that x and becomes y.
  const Case cases[] = {
      {0, 0, "aa", "\tx x"},         // first to last: nothing ahead is decided yet
      {1, 0, "aa", "\ty x"},         // last to first
      {1, 1, "aa", "\ny 2\nx 1\n"},  // lines of phone and value, in the word's order
      {1, 0, "ab", "\tx z"},
      {1, 1, "ab", "\nx 1\n"},  // a leaf value of 0 gives no line
      {0, 1, "b", "\n"},
  };
  for (const Case& row : cases) {
    // Both settings belong to the loaded record and are read at each call, so one load serves all
    // the cases.
    cart_.direction = row.direction;
    cart_.outputForm = row.outputForm;
    char out[64] = "junk";
    EXPECT_EQ(CART_Process(&cart_, row.word, out), 0);
    EXPECT_STREQ(out, row.out) << row.word << " " << row.direction << row.outputForm;
  }
}

// A word whose units fill a text field is cut after the last whole unit that leaves room for the
// terminating zero, so that a reader of one field never runs on into the next.
// The rows of the English word tables as written there, found whatever the case.
TEST_F(ChineseStages, ReadEnglishWordsByTheirTables) {
  const std::pair<const char*, const char*> cases[] = {
      {"WATER", "uo1 t er1 "},
      {"SIX", "x ii1 k s iz5 "},
      {"HELLO", "hai1 lou4 "},  // the small table of words read as Chinese comes first
      {"ABANDON", "ee1 b ee1 n d ee1 n "},
      {"ability", "ee1 b ii1 l ee1 t ii1 "},
      {"ZOO", "z uu1 "},
      {"A", "ei1 "},
      {"tv", "t ii1 b ii1 "},
      {"QUEEN", "k vv1 n "},
      {"TWELVE", "t ui1 l b "},
      {"MUSIC", "miu1 zei3 kee5 "},
  };
  std::vector<std::string> texts;
  for (const auto& [word, units] : cases) texts.push_back(FullWidthGb(word));
  // These words are Latin throughout and tagged nx, unlike the mixed words tagged n, whose
  // full-width letters have no reading.
  ASSERT_NO_FATAL_FAILURE(ConvertWords(texts, "nx"));
  for (int i = 0; i < std::ssize(cases); ++i) {
    EXPECT_STREQ(Word(i).syllables, cases[i].second) << cases[i].first;
  }
  EXPECT_STREQ(Word(1).phones, "x ii1 k s iz5 ");
}

TEST_F(ChineseStages, CutLongWordsInsideTheirFields) {
  std::string ones;
  for (int i = 0; i < 320; ++i) ones += "\xA3\xB1";  // full-width 1
  const struct {
    const char* what;
    std::string text;
    // The field that this text is long enough to fill; only there is the place of the cut checked.
    const char* filled;
  } cases[] = {{"full-width digits", ones, "syllables"},
               {"Latin letters", std::string(2000, 'k'), "syllables"},
               {"letters of several phones", std::string(3000, 'w'), "phones"}};
  CHINESE_Context context{};
  ASSERT_NO_FATAL_FAILURE(StartAnalysis(context));
  for (const auto& [what, text, filled] : cases) {
    SCOPED_TRACE(what);
    InfoLabRecords records;
    CHINESE_InitInfoLab(&records);
    ASSERT_EQ(CHINESE_ProcessLingAnal(&context, text.c_str(), &records), 0);
    // A word too long for its fields is shortened, not dropped: it still gives plenty of records.
    EXPECT_GT(records.count, 100);
    const auto& word = *static_cast<const CHINESE_Word*>(GetValueMyVector(&context.sentence, 0));
    const struct {
      const char* name;
      const char* field;
      size_t size;
    } fields[] = {{"source", word.source, sizeof word.source},
                  {"normalised", word.normalised, sizeof word.normalised},
                  {"syllables", word.syllables, sizeof word.syllables},
                  {"phones", word.phones, sizeof word.phones},
                  {"tag", word.tag, sizeof word.tag}};
    for (const auto& [name, field, size] : fields) {
      // The search is bounded by the field, so a missing zero shows up as a length equal to the
      // size and does not run into the next field.
      const size_t length = strnlen(field, size);
      EXPECT_LT(length, size) << name << " has no terminating zero";
      EXPECT_GT(length, 0u) << name;
      if (std::strcmp(name, filled) != 0) continue;
      // The cut must not come too early either: fewer than 8 bytes may stay unused, the zero
      // included.
      EXPECT_GT(length, size - 8) << name;
      // Each unit ends with a space, so a last byte of anything else means that a unit was split.
      EXPECT_EQ(field[length - 1], ' ') << name << " ends inside a unit";
    }
    CHINESE_ClearInfoLab(&records);
  }
  CHINESE_ClearLingAnal(&context);
}

TEST_F(ChineseStages, CompareWords) {
  // The second argument is the address of a string pointer, as bsearch passes an element of a
  // table of strings; the first is the word itself.
  const char* row[] = {"TV"};
  EXPECT_EQ(CHINESE_word_casecmp("tv", row), 0);
  EXPECT_NE(CHINESE_word_cmp("tv", row), 0);
  EXPECT_EQ(CHINESE_word_cmp("TV", row), 0);
}

}  // namespace
}  // namespace zuv::test
