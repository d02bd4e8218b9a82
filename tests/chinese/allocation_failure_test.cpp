// What the module's calls answer when the memory for a result runs out, and what they ask for.
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chinese/gb_fixture.h"
#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "languages/english/tiny_english.h"
#include "refused_allocations/refused_allocations.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

constexpr size_t kLargestModelBlock = 1 << 20;

// Chinese with a date, a year, Latin letters, a decimal before a unit, a percentage and
// punctuation, so that the normaliser's readers and the English road all allocate.
constexpr const char* kMixedSentence = "我们在2024年3月5日用iPhone买了3.5kg苹果，花了12%的钱。";

// A stream said to be far larger than it is costs no more than the model that it holds.
TEST(ChineseAllocations, LoadALetterToSoundModelByWhatTheStreamHolds) {
  TempFolder folder;
  const Bytes model = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
  const std::string path = folder.write("zh.cart", model);
  for (const uint32_t size : {uint32_t{1} << 30, UINT32_MAX}) {
    CART_Model cart{};
    CART_Initialize(&cart);
    FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
      const LargeAllocationsRefused refused(kLargestModelBlock);
      EXPECT_EQ(CART_Load1(&cart, stream, size), 0) << size;
    }
    std::fclose(stream);
    EXPECT_EQ(cart.loadSize, std::ssize(model) - 3);
    CART_Finalize(&cart);
  }
}

TEST(ChineseAllocations, PassBackAPhoneticStringThatTheQueueCannotStore) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  ASSERT_EQ(CHINESE_Initialize(&files), kResultOk);
  const char* text = "我们研究生命，他们研究起源，你们研究世界。";
  CLabel labels;
  ASSERT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultOk);
  const std::string pinyin = labels.GetPhoneticString();
  CHINESE_Clean();
  labels.Finalize();

  // The queue's copy of the string is the one block of its length and its end.
  {
    const RefusedAllocations refused(pinyin.size() + 1);
    EXPECT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultPhoneticStringNotStored);
  }
  EXPECT_TRUE(labels.items().empty());  // the labels go with it
  EXPECT_EQ(labels.GetPhoneticString(), nullptr);
  CHINESE_Clean();
  CHINESE_Finalize();
}

// The text in a buffer, up to its terminating zero or to the buffer's end.
std::string TextIn(const std::vector<char>& buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// Whichever block is refused, both buffers hold terminated texts: empty, with -1, or the whole
// result, with 0.
TEST(ChineseAllocations, NormaliseIntoTerminatedTextsWhicheverBlockIsRefused) {
  constexpr size_t kBufferBytes = 10240;
  constexpr char kJunk = 'U';
  const std::string input = Gb(kMixedSentence);
  std::vector<char> normalised(kBufferBytes);
  std::vector<char> source(kBufferBytes);
  const auto normalise = [&] {
    std::ranges::fill(normalised, kJunk);
    std::ranges::fill(source, kJunk);
    return ChinesePreprocess_Do(normalised.data(), source.data(), input.c_str());
  };
  ASSERT_EQ(normalise(), 0);
  const std::string wantedNormalised = TextIn(normalised);
  const std::string wantedSource = TextIn(source);
  size_t blocks = 0;
  {
    const CountedAllocations counted;
    normalise();
    blocks = counted.count();
  }
  size_t refused = 0;
  for (size_t n = 1; n <= blocks; ++n) {
    SCOPED_TRACE(n);
    int result = 0;
    {
      const CountedAllocations counted(n);
      result = normalise();
    }
    if (result == 0) {
      EXPECT_EQ(TextIn(normalised), wantedNormalised);
      EXPECT_EQ(TextIn(source), wantedSource);
      continue;
    }
    ++refused;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(TextIn(normalised), "");
    EXPECT_EQ(TextIn(source), "");
  }
  EXPECT_GT(refused, 0u);
  EXPECT_EQ(normalise(), 0);
  EXPECT_EQ(TextIn(normalised), wantedNormalised);
}

// The readers of Latin words, too, leave their buffer terminated: the whole reading or none.
TEST(ChineseAllocations, ReadLatinWordsIntoTerminatedBuffersWhicheverBlockIsRefused) {
  TempFolder folder;
  _TypeModelFiles files;
  const TinyEnglish english{.letterRules = "c -> k\n a -> ae1\n t -> t"};
  files.setPath(kVoiceFileLanguageData, folder.write("english.lng", english.Write()));
  ASSERT_EQ(CHINESE_ENGLISH_G2P_Initialize(&files), kResultOk);
  CART_Model cart{};
  CART_Initialize(&cart);
  const Bytes model = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
  ASSERT_EQ(CART_Load(&cart, folder.write("zh.cart", model).c_str(), nullptr), 0);
  std::vector<char> out(1280);
  const std::pair<const char*, std::function<void()>> readers[] = {
      {"CART_Process", [&] { CART_Process(&cart, "cab", out.data()); }},
      {"CHINESE_ENGLISH_G2P_Process", [&] { CHINESE_ENGLISH_G2P_Process(out.data(), "cat"); }},
  };
  for (const auto& [name, read] : readers) {
    SCOPED_TRACE(name);
    // Reads into junk, refusing the `refused`-th block; gives the number of blocks asked for.
    const auto readRefusing = [&, &read = read](size_t refused) {
      std::ranges::fill(out, 'U');
      const CountedAllocations counted(refused);
      read();
      return counted.count();
    };
    const size_t blocks = readRefusing(0);
    const std::string wanted = TextIn(out);
    ASSERT_FALSE(wanted.empty());
    for (size_t n = 1; n <= blocks; ++n) {
      readRefusing(n);
      EXPECT_THAT(TextIn(out), testing::AnyOf("", wanted)) << n;
    }
  }
  CART_Finalize(&cart);
  CHIENSE_ENGLISH_G2P_Finalize();
}

// What a queue's listeners hear, in order: I for OnInitialize, A for each OnAdd, F for OnFinalize.
class HeardEvents final : public ILabelListener {
 public:
  void OnInitialize() override { heard += 'I'; }
  void OnFinalize() override { heard += 'F'; }
  void OnAdd(const char*) override { heard += 'A'; }
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  std::string heard;
};

// What the listeners of a queue hear of a sentence of `labels` labels that has not ended yet.
std::string Started(size_t labels) { return "I" + std::string(labels, 'A'); }

// A queue's labels with their ids, and its phonetic string.
using QueuedSentence =
    std::pair<std::vector<std::pair<std::string, uint16_t>>, std::optional<std::string>>;

QueuedSentence Queued(const CLabel& labels) {
  QueuedSentence queued;
  for (const LabelItem& item : labels.items()) queued.first.emplace_back(item.text, item.phone.id);
  if (const char* pinyin = labels.GetPhoneticString()) queued.second = pinyin;
  return queued;
}

// Whichever block is refused, the sentence is in the queue whole or not at all, its listeners
// hear it end (also when it fails before its first label), and the module goes on to speak the
// next sentence.
TEST(ChineseAllocations, QueueASentenceWholeOrNotAtAllWhicheverBlockIsRefused) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  ASSERT_EQ(CHINESE_Initialize(&files), kResultOk);
  const auto process = [](CLabel& labels) {
    const int result = CHINESE_Process(kMixedSentence, &labels, 1, 1);
    CHINESE_Clean();
    return result;
  };
  QueuedSentence wanted;
  {
    CLabel labels;
    ASSERT_EQ(process(labels), kResultOk);
    wanted = Queued(labels);
  }
  ASSERT_FALSE(wanted.first.empty());
  ASSERT_TRUE(wanted.second);
  size_t blocks = 0;
  {
    CLabel labels;
    const CountedAllocations counted;
    process(labels);
    blocks = counted.count();
  }
  size_t beforeAnyLabel = 0;
  size_t afterSomeLabels = 0;
  for (size_t n = 1; n <= blocks; ++n) {
    SCOPED_TRACE(n);
    HeardEvents listener;
    CLabel labels;
    labels.AddListener(&listener);
    int result = kResultOk;
    {
      const CountedAllocations counted(n);
      result = process(labels);
    }
    if (result == kResultOk) {
      EXPECT_EQ(Queued(labels), wanted);
      EXPECT_EQ(listener.heard, Started(wanted.first.size()));
    } else {
      EXPECT_EQ(Queued(labels), QueuedSentence());
      EXPECT_THAT(listener.heard, testing::MatchesRegex("IA*F"));
      ++(listener.heard == "IF" ? beforeAnyLabel : afterSomeLabels);
    }
    CLabel next;
    EXPECT_EQ(process(next), kResultOk);
    EXPECT_EQ(Queued(next), wanted);
  }
  EXPECT_GT(beforeAnyLabel, 0u);
  EXPECT_GT(afterSomeLabels, 0u);
  CHINESE_Finalize();
}

// A sentence that the module has taken ends as the queue ends any sentence, one that ends with
// nothing included: its listeners hear OnFinalize, whether it was refused, failed before its
// first label or failed after some. A call that does not take the queue tells them nothing.
TEST(ChineseAllocations, TellTheListenersThatAFailedSentenceHasEnded) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  ASSERT_EQ(CHINESE_Initialize(&files), kResultOk);
  HeardEvents listener;
  CLabel labels;
  labels.AddListener(&listener);
  // The queue's own sentence that ends with nothing.
  ASSERT_EQ(LABEL_Initialize(&labels), kResultOk);
  ASSERT_EQ(LABEL_Finalize(&labels), kResultOk);
  ASSERT_EQ(listener.heard, "IF");

  const char* text = "我们研究生命，他们研究起源，你们研究世界。";
  listener.heard.clear();
  ASSERT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultOk);
  const size_t count = labels.items().size();
  const size_t pinyinBlock = std::strlen(labels.GetPhoneticString()) + 1;
  ASSERT_EQ(listener.heard, Started(count));
  CHINESE_Clean();

  std::string tooLong;
  for (int i = 0; i < 2560; ++i) tooLong += "你好";  // 5,120 characters: one too many
  enum class Refusal { kNone, kFirstBlock, kPhoneticString };
  const struct {
    const char* what;
    const char* text;
    Refusal refusal;
    int result;
    std::string heard;
  } cases[] = {
      {"a refused sentence", tooLong.c_str(), Refusal::kNone, kResultNoWords, "IF"},
      {"a failure before the first label", text, Refusal::kFirstBlock, kResultNoMemoryForText,
       "IF"},
      {"a failure after the labels", text, Refusal::kPhoneticString, kResultPhoneticStringNotStored,
       Started(count) + "F"},
      {"a queue that holds a sentence", text, Refusal::kNone, kResultLabelQueueNotEmpty, ""},
      {"an empty text", "", Refusal::kNone, kResultNoWords, ""},
  };
  for (const auto& [what, input, refusal, result, heard] : cases) {
    SCOPED_TRACE(what);
    LABEL_Finalize(&labels);
    if (result == kResultLabelQueueNotEmpty) {
      ASSERT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultOk);
    }
    CHINESE_Clean();
    const QueuedSentence before = Queued(labels);
    listener.heard.clear();
    {
      std::optional<CountedAllocations> counted;
      std::optional<RefusedAllocations> refused;
      if (refusal == Refusal::kFirstBlock) counted.emplace(1);
      if (refusal == Refusal::kPhoneticString) refused.emplace(pinyinBlock);
      EXPECT_EQ(CHINESE_Process(input, &labels, 1, 1), result);
    }
    CHINESE_Clean();
    EXPECT_EQ(listener.heard, heard);
    EXPECT_EQ(Queued(labels), result == kResultLabelQueueNotEmpty ? before : QueuedSentence());
  }
  LABEL_Finalize(&labels);
  CHINESE_Finalize();
}

// The names in a MyVector of label slots.
std::vector<std::string> NamesIn(const MyVector& slots) {
  std::vector<std::string> names;
  for (int i = 0; i < slots.count; ++i) {
    names.emplace_back(static_cast<const char*>(GetValueMyVector(&slots, i)));
  }
  return names;
}

// Rows of one feature each, as the phrase-break stage hands them to the model.
MyVectorAddr FeatureRows(std::initializer_list<const char*> names) {
  MyVectorAddr rows;
  InitMyVectorAddr(&rows);
  for (const char* name : names) {
    auto* row = static_cast<MyVector*>(std::calloc(1, sizeof(MyVector)));
    VECTOR_Initialize(row, CRF_LABEL_SLOT);
    char slot[CRF_LABEL_SLOT] = {};
    std::strncpy(slot, name, sizeof slot - 1);
    PushBackMyVector(row, slot);
    PushBackMyVectorAddr(&rows, row);
  }
  return rows;
}

// The hand-set phrase-break model, loaded through the C calls from a file of its own.
class LoadedPhraseBreakModel {
 public:
  LoadedPhraseBreakModel() {
    InitCRF(&model_);
    const Bytes file = voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel());
    loaded = LoadCRF(nullptr, &model_, folder_.write("zh.pb", file).c_str()) == 0;
  }
  ~LoadedPhraseBreakModel() { ClearCRF(&model_); }
  LoadedPhraseBreakModel(const LoadedPhraseBreakModel&) = delete;
  LoadedPhraseBreakModel& operator=(const LoadedPhraseBreakModel&) = delete;

  CRFModel* model() { return &model_; }
  bool loaded = false;

 private:
  TempFolder folder_;
  CRFModel model_;
};

// Whichever block is refused, a decoding gives its labels and forward values whole, or 0 with no
// labels and nothing appended to what the forward values held before.
TEST(ChineseAllocations, DecodeWholeOrNotAtAllWhicheverBlockIsRefused) {
  LoadedPhraseBreakModel crf;
  ASSERT_TRUE(crf.loaded);
  CRFModel* const model = crf.model();
  MyVectorAddr rows = FeatureRows({"w=你好", "p=，", "w=我们", "p=。"});
  const float factors[] = {1.0f, 0.5f, 1.0f};
  MyVector labels;
  VECTOR_Initialize(&labels, CRF_LABEL_SLOT);
  MyVectorAddr forward;
  InitMyVectorAddr(&forward);
  for (const bool withForward : {false, true}) {
    SCOPED_TRACE(withForward ? "EvalCRFPB" : "EvalCRF");
    // Decodes into `forward` holding one earlier row, refusing the `refused`-th block; gives the
    // score and the number of blocks asked for.
    const auto decode = [&](size_t refused) {
      ClearMyVectorAddr(&forward);
      auto* earlier = static_cast<MyVector*>(std::calloc(1, sizeof(MyVector)));
      VECTOR_Initialize(earlier, sizeof(float));
      PushBackMyVectorAddr(&forward, earlier);
      const CountedAllocations counted(refused);
      const float score = withForward ? EvalCRFPB(model, &rows, &forward, &labels, factors)
                                      : EvalCRF(model, &rows, &labels);
      return std::pair(score, counted.count());
    };
    const auto [wanted, blocks] = decode(0);
    const std::vector<std::string> wantedLabels = NamesIn(labels);
    const int wantedForward = withForward ? 1 + rows.count : 1;
    ASSERT_GT(wanted, 0.0f);
    ASSERT_EQ(std::ssize(wantedLabels), rows.count);
    ASSERT_EQ(forward.count, wantedForward);
    size_t refused = 0;
    for (size_t n = 1; n <= blocks; ++n) {
      SCOPED_TRACE(n);
      const float score = decode(n).first;
      if (score != 0.0f) {
        EXPECT_EQ(score, wanted);
        EXPECT_EQ(NamesIn(labels), wantedLabels);
        EXPECT_EQ(forward.count, wantedForward);
        continue;
      }
      ++refused;
      EXPECT_EQ(labels.count, 0);
      EXPECT_EQ(forward.count, 1);
    }
    EXPECT_GT(refused, 0u);
  }
  ClearMyVectorAddr(&forward);
  VECTOR_Finalize(&labels);
  ClearMyVectorAddr(&rows);
}

// The label indexes of a decoded path.
std::vector<uint64_t> IndexesIn(const MyVector& path) {
  std::vector<uint64_t> indexes;
  for (int i = 0; i < path.count; ++i) {
    indexes.push_back(*static_cast<const uint64_t*>(GetValueMyVector(&path, i)));
  }
  return indexes;
}

// Decoding again after a good evaluation needs every block it asks for: whichever is refused, the
// score is 0 and the path empty, also where the refusal throws. A path with a gap would move every
// label after the gap by one.
TEST(ChineseAllocations, DecodeAgainWholeOrNotAtAllWhicheverBlockIsRefused) {
  LoadedPhraseBreakModel crf;
  ASSERT_TRUE(crf.loaded);
  CRFModel* const model = crf.model();
  // Twelve words: more than the path's first block holds.
  MyVectorAddr rows =
      FeatureRows({"cn", "cv", "cetc", "cn", "cd", "dc", "cv", "cn", "cetc", "cr", "cv", "cetc"});
  MyVector labels;
  VECTOR_Initialize(&labels, CRF_LABEL_SLOT);
  ASSERT_GT(EvalCRF(model, &rows, &labels), 0.0f);
  const float factors[] = {1.0f, 0.5f, 1.0f};
  MyVector path;
  VECTOR_Initialize(&path, sizeof(uint64_t));
  for (const float* weighed : {static_cast<const float*>(nullptr), factors}) {
    SCOPED_TRACE(weighed ? "ViterbiCRFPB" : "ViterbiCRF");
    // Decodes into a path that holds an earlier entry, refusing the `refused`-th block; gives the
    // score and the number of blocks asked for.
    const auto decode = [&](size_t refused) {
      const uint64_t earlier = 1;
      PushBackMyVector(&path, &earlier);
      float score = -1.0f;
      const CountedAllocations counted(refused);
      if (weighed) {
        ViterbiCRFPB(model, &score, &path, weighed);
      } else {
        ViterbiCRF(model, &score, &path);
      }
      return std::pair(score, counted.count());
    };
    const auto [wanted, blocks] = decode(0);
    const std::vector<uint64_t> wantedPath = IndexesIn(path);
    ASSERT_GT(wanted, 0.0f);
    ASSERT_EQ(std::ssize(wantedPath), rows.count);
    ASSERT_GT(blocks, 0u);
    for (size_t n = 1; n <= blocks; ++n) {
      EXPECT_EQ(decode(n).first, 0.0f) << n;
      EXPECT_EQ(path.count, 0) << n;
    }
    EXPECT_EQ(decode(0).first, wanted);
    EXPECT_EQ(IndexesIn(path), wantedPath);
  }
  VECTOR_Finalize(&path);
  VECTOR_Finalize(&labels);
  ClearMyVectorAddr(&rows);
}

// 你好。 is one word with phones and six records: the block of its word and the block of its
// records can each be refused, and either failure is the analysis's.
TEST(ChineseAllocations, FailAnAnalysisWhoseRecordsCannotBeHeld) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  CHINESE_Context context{};
  ASSERT_EQ(CHINESE_InitLingAnal(&files, &context), 0);
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  const std::string text = "\xC4\xE3\xBA\xC3\xA1\xA3";  // 你好。 in GB
  ASSERT_EQ(CHINESE_ProcessLingAnal(&context, text.c_str(), &records), 0);
  ASSERT_EQ(records.count, 6);
  ASSERT_EQ(GetSizeMyVector(&context.sentence), 1);

  const struct {
    const char* what;
    size_t count, size;
  } blocks[] = {{"the word", 1, sizeof(CHINESE_Word)}, {"the records", 6, sizeof(InfoLab)}};
  for (const auto& [what, count, size] : blocks) {
    SCOPED_TRACE(what);
    {
      const RefusedZeroedBlocks refused(count, size);
      EXPECT_EQ(CHINESE_ProcessLingAnal(&context, text.c_str(), &records), -1);
    }
    EXPECT_EQ(records.count, 0);
    EXPECT_EQ(records.records, nullptr);
    EXPECT_EQ(GetSizeMyVector(&context.sentence), 0);
  }

  // A sentence that cannot be sized is left empty.
  {
    const RefusedZeroedBlocks refused(3, sizeof(CHINESE_Word));
    EXPECT_EQ(CHINESE_SetEojeolSize(&context.sentence, 3), -1);
  }
  EXPECT_EQ(GetSizeMyVector(&context.sentence), 0);
  EXPECT_EQ(CHINESE_SetEojeolSize(&context.sentence, 3), 0);
  EXPECT_EQ(GetSizeMyVector(&context.sentence), 3);
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
}

}  // namespace
}  // namespace zuv::test
