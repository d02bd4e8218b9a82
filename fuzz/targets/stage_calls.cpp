// The Mandarin module's exported C calls: the stages one by one over a sentence of word records,
// either segmented from a text or written by the caller, the analysis that runs them all into
// phone records, the module's own sentence calls with the phonetic string, the readers of runs
// and words, the letter-to-sound model and the containers. Every text field and buffer that a call
// fills must end inside its size. Input: a byte of flags, then the text, which is GB for the stages
// and the readers (their context follows the first zero byte) and UTF-8 for the module; for
// written words, a byte that counts them and their texts as parts; for the letter-to-sound model,
// a model file (none: the hand-set one) and words as parts, the flags choosing its direction and
// output form; for the containers, the size of a vector's elements and a run of operations.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "frontend/utterance/label_queue.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "languages/english/tiny_english.h"
#include "voice/model_files.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "voicekit/common/byte_writer.h"
#include "zuv/chinese.h"
#include "zuv/chinese_records.h"
#include "zuv/result.h"

namespace zuv::fuzz {
namespace {

// The three lowest bits pick the way in.
constexpr uint8_t kWayMask = 7;
constexpr uint8_t kStages = 0;
constexpr uint8_t kAnalysis = 1;
constexpr uint8_t kModule = 2;
constexpr uint8_t kReaders = 3;
constexpr uint8_t kWrittenWords = 4;  // and 7
constexpr uint8_t kLetterToSound = 5;
constexpr uint8_t kContainers = 6;
// For the module: labels, the phonetic string, and which of the buffer sizes to read it into.
constexpr uint8_t kLabels = 8;
constexpr uint8_t kPhonetic = 16;
constexpr int kPhoneticSizeShift = 5;
constexpr size_t kMostWrittenWords = 64;
constexpr int kPhoneticSizes[] = {1, 8, 100, 10240};

constexpr size_t kSentenceBuffer = 10240;
constexpr size_t kReadingBuffer = 1280;
constexpr size_t kSyllableBuffer = 5;
constexpr size_t kTagBuffer = 4;
// CART_Process promises to write at most 2 + 10 bytes a letter, or 2 + 14 as lines.
constexpr size_t kCartBytesPerLetter = 10;
constexpr size_t kCartBytesPerLine = 14;
constexpr size_t kCartExtraBytes = 2;
// For the letter-to-sound model: which letter it decides first, and the line form.
constexpr uint8_t kLastLetterFirst = 8;
constexpr uint8_t kLines = 16;
constexpr size_t kMostCartWords = 8;

bool EndsInside(const char* field, size_t size) { return strnlen(field, size) < size; }

// What a reader wrote must end inside its buffer; it is read whole for the sanitizers.
void CheckOut(const std::vector<char>& out, const char* promise) {
  Require(EndsInside(out.data(), out.size()), promise);
  Touch(out.data());
}

void CheckWords(const MyVector& sentence) {
  for (int i = 0; i < GetSizeMyVector(&sentence); ++i) {
    const auto& word = *static_cast<const CHINESE_Word*>(GetValueMyVector(&sentence, i));
    Require(EndsInside(word.source, sizeof word.source), "a word's source text ends in its field");
    Require(EndsInside(word.normalised, sizeof word.normalised),
            "a word's normalised text ends in its field");
    Require(EndsInside(word.syllables, sizeof word.syllables),
            "a word's syllables end in their field");
    Require(EndsInside(word.phones, sizeof word.phones), "a word's phones end in their field");
    Require(EndsInside(word.tag, sizeof word.tag), "a word's tag ends in its field");
  }
}

void CheckRecords(const InfoLabRecords& records) {
  Require(records.count >= 0 && (records.count == 0) == (records.records == nullptr),
          "phone records have a pointer exactly when they have a count");
  for (int i = 0; i < records.count; ++i) {
    const InfoLab& lab = records.records[i];
    for (const char* name : {lab.twoBefore, lab.before, lab.name, lab.after, lab.twoAfter}) {
      Require(EndsInside(name, sizeof lab.name), "a phone name ends in its field");
      Touch(name);
    }
    Require(lab.tone == 'x' || (lab.tone >= '1' && lab.tone <= '9'), "a tone is a digit or x");
    Require(lab.syllableIndex >= 0 && lab.wordIndex >= 0, "a phone's indexes are not negative");
  }
}

// Letters as the letter-to-sound model counts them: two bytes with the high bit set make one.
size_t LettersOf(std::string_view word) {
  size_t letters = 0;
  for (size_t at = 0; at < word.size(); ++letters) {
    const bool pair = (word[at] & 0x80) && at + 1 < word.size() && (word[at + 1] & 0x80);
    at += pair ? 2 : 1;
  }
  return letters;
}

// The calls of a run on the containers, by the byte that starts each (modulo their number).
enum ContainerCall : uint8_t {
  kPush,
  kSet,
  kSize,
  kGet,
  kFinalize,
  kPushRow,
  kSetRow,
  kSizeRows,
  kInsert,
  kSearch,
  kAllocate,
  kContainerCalls
};

// Runs of calls on a vector, a vector of vectors and a map, which check what each call says it did.
class Containers {
 public:
  explicit Containers(size_t elementSize) : element_(elementSize) {
    VECTOR_Initialize(&vector_, elementSize);
    InitMyVectorAddr(&rows_);
    InitMyMap(&map_);
  }
  ~Containers() {
    VECTOR_Finalize(&vector_);
    ClearMyVectorAddr(&rows_);
    ClearMyMap(&map_);
  }

  void Run(ByteReader& in) {
    while (!in.atEnd()) {
      const uint8_t operation = in.u8();
      std::ranges::fill(element_, operation);
      (this->*kOperations[operation % std::size(kOperations)])(in);
      Require(GetSizeMyVector(&vector_) >= 0 && GetSizeMyVectorAddr(&rows_) >= 0,
              "a container's count is never negative");
    }
  }

 private:
  static constexpr uint16_t kExtremeBit = 0x8000;
  static constexpr uint16_t kSmallIndexMask = 0x0FFF;
  static constexpr int kExtremeIndexes[] = {INT32_MAX, INT32_MIN, -1};
  static constexpr int kNegativeSizes[] = {INT32_MIN, -1};
  static constexpr size_t kMostKeyBytes = 20;
  static constexpr size_t kKeyBytesCompared = MYMAP_KEY_SIZE - 1;

  // A small index, or one of the extremes; a large one would only ask for more memory.
  static int IndexOf(ByteReader& in) {
    const uint16_t raw = in.u16();
    if (raw & kExtremeBit) return kExtremeIndexes[raw % std::size(kExtremeIndexes)];
    return raw & kSmallIndexMask;
  }

  // The same for a size, whose largest values the calls would honour with that many elements.
  static int SizeOf(ByteReader& in) {
    const uint16_t raw = in.u16();
    if (raw & kExtremeBit) return kNegativeSizes[raw % std::size(kNegativeSizes)];
    return raw & kSmallIndexMask;
  }

  static std::string KeyOf(ByteReader& in) {
    const size_t length = std::min<size_t>(in.u8() % (kMostKeyBytes + 1), in.remaining());
    const std::string_view bytes = in.text(length);
    return std::string(bytes.substr(0, bytes.find('\0')));
  }

  void Push(ByteReader&) {
    const int count = GetSizeMyVector(&vector_);
    if (PushBackMyVector(&vector_, element_.data()) == 0) {
      Require(GetSizeMyVector(&vector_) == count + 1, "a push adds one element");
    }
  }

  void Set(ByteReader& in) {
    const int index = IndexOf(in);
    if (SetValueMyVector(&vector_, element_.data(), index) != 0) return;
    const void* stored = GetValueMyVector(&vector_, index);
    Require(stored && std::memcmp(stored, element_.data(), element_.size()) == 0,
            "a value set is found at its index");
  }

  void Size(ByteReader& in) {
    const int size = SizeOf(in);
    if (SetSizeMyVector(&vector_, size) != 0) return;
    Require(GetSizeMyVector(&vector_) <= size, "a vector holds no more than its size");
  }

  void Get(ByteReader& in) {
    if (const void* value = GetValueMyVector(&vector_, IndexOf(in))) {
      Touch(std::string_view(static_cast<const char*>(value), element_.size()));
    }
  }

  void Finalize(ByteReader&) { VECTOR_Finalize(&vector_); }

  static MyVector* NewRow() {
    auto* row = static_cast<MyVector*>(std::malloc(sizeof(MyVector)));
    if (row) VECTOR_Initialize(row, 1);
    return row;
  }

  static void FreeRow(MyVector* row) {
    VECTOR_Finalize(row);
    std::free(row);
  }

  void PushRow(ByteReader&) {
    MyVector* row = NewRow();
    if (PushBackMyVectorAddr(&rows_, row) != 0) FreeRow(row);
  }

  // What a row call replaces or drops goes back to the caller, who frees it.
  void SetRow(ByteReader& in) {
    const int index = IndexOf(in);
    MyVector* replaced = GetValueMyVectorAddr(&rows_, index);
    MyVector* row = NewRow();
    FreeRow(SetValueMyVectorAddr(&rows_, row, index) == 0 ? replaced : row);
  }

  void SizeRows(ByteReader& in) {
    const int size = SizeOf(in);
    std::vector<MyVector*> dropped;
    for (int i = std::max(size, 0); i < GetSizeMyVectorAddr(&rows_); ++i) {
      dropped.push_back(GetValueMyVectorAddr(&rows_, i));
    }
    if (SetSizeMyVectorAddr(&rows_, size) != 0) return;
    for (MyVector* row : dropped) FreeRow(row);
  }

  // Keys agree on their first 15 bytes; the value of one inserted once must be found by any key
  // that agrees with it there.
  void Insert(ByteReader& in) {
    const std::string key = KeyOf(in);
    const int value = static_cast<int>(in.u16()) - 1;
    if (InsertMyMap(&map_, key.c_str(), value) != 0) return;
    auto& [count, first] = inserted_[key.substr(0, kKeyBytesCompared)];
    if (count++ == 0) first = value;
  }

  void Search(ByteReader& in) {
    const std::string key = KeyOf(in);
    const int found = SearchMyMap(&map_, key.c_str());
    if (key.empty()) return;  // an empty key is a free slot's
    const auto entry = inserted_.find(key.substr(0, kKeyBytesCompared));
    if (entry == inserted_.end()) {
      Require(found == -1, "a key never inserted is not found");
    } else if (entry->second.first == 1) {
      Require(found == entry->second.second, "a key inserted once is found");
    }
  }

  void Allocate(ByteReader& in) {
    ClearMyMap(&map_);
    inserted_.clear();
    AllocateMyMap(&map_, in.u8());
  }

  using Operation = void (Containers::*)(ByteReader&);
  static constexpr Operation kOperations[] = {
      &Containers::Push,     &Containers::Set,     &Containers::Size,    &Containers::Get,
      &Containers::Finalize, &Containers::PushRow, &Containers::SetRow,  &Containers::SizeRows,
      &Containers::Insert,   &Containers::Search,  &Containers::Allocate};
  static_assert(std::size(kOperations) == kContainerCalls);

  std::vector<uint8_t> element_;
  MyVector vector_;
  MyVectorAddr rows_;
  MyMap map_;
  std::map<std::string, std::pair<int, int>> inserted_;  // count and first value, by 15 bytes
};

class StageCalls final : public Target {
 public:
  StageCalls() {
    files_.setPath(kVoiceFileLanguageData,
                   root_.write("zuv_zh_CN.lng", test::TinyEnglish().Write()));
    files_.setPath(
        kVoiceFilePhraseBreak,
        root_.write("zuv_zh_CN.pb", voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel())));
    files_.setPath(kVoiceFileCart,
                   root_.write("zuv_zh_CN.cart",
                               voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel())));
    cartPath_ = files_.path(kVoiceFileCart);
    Require(CHINESE_InitLingAnal(&files_, &context_) == 0, "the stages start on the test models");
    Require(CHINESE_Initialize(&files_) == kResultOk, "the module starts on the test models");
  }

  ~StageCalls() override {
    CHINESE_Finalize();
    CHINESE_ClearLingAnal(&context_);
  }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    // GB: 你好，世界。 and 价格是12.5元 with full-width digits; a run and a word to read.
    const char* gbTexts[] = {"\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7\xA1\xA3",
                             "\xBC\xDB\xB8\xF1\xCA\xC7\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5\xD4\xAA",
                             "cat and 2014"};
    for (const uint8_t way : {kStages, kAnalysis}) {
      for (const char* text : gbTexts)
        seeds.push_back(voicekit::ByteWriter().u8(way).text(text).data());
    }
    seeds.push_back(ReadersSeed("\xA3\xB1\xA3\xB2\xA3\xBA\xA3\xB3\xA3\xB0", "\xB5\xE3"));
    seeds.push_back(ReadersSeed("\xA3\xB5\xA3\xB0\xA3\xA5", "\xA1\xA3"));
    // 研究, cat, ，
    const Bytes words = JoinParts({"\xD1\xD0\xBE\xBF", "cat", "\xA3\xAC"});
    seeds.push_back(voicekit::ByteWriter().u8(kWrittenWords).u8(3).bytes(words).data());
    const char* utf8Texts[] = {"你好，世界。", "2014/05/06上午10:30，iPhone 5s卖了50%。"};
    for (size_t i = 0; i < std::size(utf8Texts); ++i) {
      const auto flags =
          static_cast<uint8_t>(kModule | kLabels | kPhonetic | (i + 2) << kPhoneticSizeShift);
      seeds.push_back(voicekit::ByteWriter().u8(flags).text(utf8Texts[i]).data());
    }
    const Bytes handSet = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
    const Bytes longest = voicekit::WriteCartModel(voicekit::LongestOutputLetterToSoundModel());
    for (const uint8_t form : {0, kLastLetterFirst | kLines}) {
      seeds.push_back(LetterToSoundSeed(form, {}));
      seeds.push_back(LetterToSoundSeed(form, handSet));
      seeds.push_back(LetterToSoundSeed(form ^ kLines, longest));
    }
    seeds.push_back(ContainersSeed());
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const uint8_t flags = in.u8();
    if (!in.ok()) return false;
    // The ways that read the rest of the input as they go take the reader itself.
    const auto text = [&in] { return std::string(AsText(in.rest())); };
    switch (flags & kWayMask) {
      case kStages:
        return RunStages(text());
      case kAnalysis:
        return RunAnalysis(text());
      case kModule:
        return RunModule(text(), flags);
      case kReaders:
        return RunReaders(text());
      case kLetterToSound:
        return RunLetterToSound(in.rest(), flags);
      case kContainers:
        return RunContainers(in);
      default:
        return RunWrittenWords(in);
    }
  }

 private:
  // Pushes, sets at 5 and at the largest index, a search with a key that agrees with an inserted
  // one on its first 15 bytes, and rows set past their count and cut back.
  static Bytes ContainersSeed() {
    constexpr uint8_t kElementBytes = 5;
    constexpr uint16_t kLargestIndex = 0x8001;  // INT32_MAX
    voicekit::ByteWriter out;
    out.u8(kContainers).u8(kElementBytes - 1);
    out.u8(kPush).u8(kSet).u16(5).u8(kSet).u16(kLargestIndex).u8(kPush).u8(kGet).u16(2);
    out.u8(kAllocate).u8(14).u8(kInsert).u8(20).text("abcdefghijklmnopqrst").u16(21);
    out.u8(kSearch).u8(20).text("abcdefghijklmnoXYZWV");
    out.u8(kPushRow).u8(kSetRow).u16(8).u8(kSizeRows).u16(2).u8(kSize).u16(1).u8(kFinalize);
    return out.data();
  }

  // Words with letters of one and two bytes, a long one, and letters the model lacks.
  static Bytes LetterToSoundSeed(uint8_t form, const Bytes& model) {
    const std::string file(AsText(model));
    return voicekit::ByteWriter()
        .u8(kLetterToSound | form)
        .bytes(JoinParts({file, "cat", "Xerxes", std::string(127, 'x'),
                          "\xA3\xC1"
                          "b#"}))
        .data();
  }

  static Bytes ReadersSeed(std::string_view run, std::string_view context) {
    return voicekit::ByteWriter().u8(kReaders).text(run).u8(0).text(context).data();
  }

  bool RunStages(const std::string& text) {
    std::vector<char> normalised(kSentenceBuffer), source(kSentenceBuffer);
    ChinesePreprocess_Do(normalised.data(), source.data(), text.c_str());
    Require(EndsInside(normalised.data(), kSentenceBuffer) &&
                EndsInside(source.data(), kSentenceBuffer),
            "the normalised texts end in their buffers");
    MyVector& sentence = context_.sentence;
    const bool filled = CHINESE_FillSent(&sentence, normalised.data(), source.data()) == 0;
    return RunWordStages() && filled && GetSizeMyVector(&sentence) > 0;
  }

  // Words as a caller may write them: any bytes, cut to their fields, untagged.
  bool RunWrittenWords(ByteReader& in) {
    const size_t count = in.u8() % kMostWrittenWords + 1;
    const std::vector<std::string> texts = SplitParts(in.rest(), count);
    MyVector& sentence = context_.sentence;
    if (CHINESE_SetEojeolSize(&sentence, static_cast<int>(count)) != 0) return false;
    for (size_t i = 0; i < count; ++i) {
      auto& word = *static_cast<CHINESE_Word*>(GetValueMyVector(&sentence, static_cast<int>(i)));
      for (char* field : {word.source, word.normalised}) {
        const size_t kept = std::min(texts[i].size(), sizeof word.source - 1);
        std::memcpy(field, texts[i].data(), kept);
        field[kept] = '\0';
      }
    }
    return RunWordStages();
  }

  // Tagging, phones and phrase breaks over the sentence in the context.
  bool RunWordStages() {
    MyVector& sentence = context_.sentence;
    const bool ran = CHINESE_TaggingPosTag(&sentence) == 0 &&
                     CHINESE_ConversionG2P(&context_.letterToSound, &sentence) == 0 &&
                     CHINESE_PredictPhraseBreak(&context_.phraseBreaks, &sentence) == 0;
    CheckWords(sentence);
    return ran;
  }

  bool RunAnalysis(const std::string& text) {
    InfoLabRecords records;
    CHINESE_InitInfoLab(&records);
    const int result = CHINESE_ProcessLingAnal(&context_, text.c_str(), &records);
    CheckWords(context_.sentence);
    CheckRecords(records);
    const bool labelled = records.count > 0;
    CHINESE_ClearInfoLab(&records);
    return result == 0 && labelled;
  }

  bool RunModule(const std::string& text, uint8_t flags) {
    CLabel queue;
    const int result =
        CHINESE_Process(text.c_str(), &queue, flags & kLabels ? 1 : 0, flags & kPhonetic ? 1 : 0);
    std::vector<char> phonetic(
        kPhoneticSizes[(flags >> kPhoneticSizeShift) % std::size(kPhoneticSizes)]);
    const int written =
        GetPhoneticString(phonetic.data(), static_cast<int>(phonetic.size()), &context_,
                          text.empty() ? "" : text.c_str() + text.size() - 1);
    Require(written >= 1 && static_cast<size_t>(written) <= phonetic.size() &&
                strnlen(phonetic.data(), phonetic.size()) + 1 == static_cast<size_t>(written),
            "GetPhoneticString says what it wrote");
    Touch(phonetic.data());
    CHINESE_Clean();
    return result == kResultOk;
  }

  bool RunReaders(std::string_view input) {
    const size_t zero = input.find('\0');
    const std::string text(input.substr(0, zero));
    const std::string context(zero == input.npos ? std::string_view() : input.substr(zero + 1));
    using Reader = void (*)(char*, const char*);
    for (const Reader read :
         {CHINESE__ReadDigits, CHINESE__ReadDigitsTel, CHINESE__ReadCardinal, CHINESE__ReadPercent,
          CHINESE__ReadClockTime, CHINESE__ReadColonPair}) {
      std::vector<char> out(kReadingBuffer);
      read(out.data(), text.c_str());
      CheckOut(out, "a run's reading ends in its buffer");
    }
    using ContextReader = void (*)(char*, const char*, const char*);
    for (const ContextReader read : {CHINESE__ReadNumberInContext, CHINESE__ReadDecimal}) {
      std::vector<char> out(kReadingBuffer);
      read(out.data(), text.c_str(), context.c_str());
      CheckOut(out, "a run's reading ends in its buffer");
    }
    std::vector<char> run(text.begin(), text.end());
    run.resize(text.size() + 2);  // its zero, and room for the mark where the reading stopped
    std::vector<char> out(kReadingBuffer);
    CHINESE__ReadRun(out.data(), run.data(), context.c_str());
    CheckOut(out, "a run's reading ends in its buffer");
    _GetCNMeasureIndex(text.c_str());
    _GetCNMeasureMarkIndex(text.c_str());
    ReadWord(text, context);
    return true;
  }

  // A model from the input, or the hand-set one, in the direction and output form of the flags.
  bool RunLetterToSound(ByteSpan input, uint8_t flags) {
    std::vector<std::string> parts = SplitParts(input, kMostCartWords + 1);
    CART_Model model{};  // zero-filled, as a context holds it
    CART_Initialize(&model);
    bool loaded = false;
    if (parts[0].empty()) {
      loaded = CART_Load(&model, cartPath_.c_str(), nullptr) == 0;
    } else if (FILE* stream = fmemopen(parts[0].data(), parts[0].size(), "rb")) {
      loaded = CART_Load1(&model, stream, static_cast<uint32_t>(parts[0].size())) == 0;
      std::fclose(stream);
    }
    model.direction = flags & kLastLetterFirst ? 1 : 0;
    model.outputForm = flags & kLines ? 1 : 0;
    const size_t bytesALetter = model.outputForm ? kCartBytesPerLine : kCartBytesPerLetter;
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string word(parts[i].c_str());
      std::vector<char> out(kCartExtraBytes + bytesALetter * LettersOf(word));
      CART_Process(&model, word.c_str(), out.data());
      CheckOut(out, "letter-to-sound output keeps within the room its header promises");
    }
    CART_Finalize(&model);
    return loaded;
  }

  static bool RunContainers(ByteReader& in) {
    constexpr size_t kMostElementBytes = 16;
    Containers(in.u8() % kMostElementBytes + 1).Run(in);
    return true;
  }

  void ReadWord(const std::string& word, const std::string& tag) {
    std::vector<char> syllable(kSyllableBuffer);
    CHINESE__Predictg2p(word.substr(0, 2).c_str(), tag.c_str(), syllable.data());
    CheckOut(syllable, "a reading ends in its buffer");
    std::vector<char> predicted(kTagBuffer);
    CHINESE__PredictPosTag(word.c_str(), predicted.data());
    CheckOut(predicted, "a predicted tag ends in its buffer");
    std::vector<char> units(kReadingBuffer);
    CHINESE_ENGLISH_G2P_Process(units.data(), word.c_str());
    CheckOut(units, "English units end in their buffer");
    std::vector<char> phones(2 + kCartBytesPerLetter * std::strlen(word.c_str()));
    CART_Process(&context_.letterToSound, word.c_str(), phones.data());
    CheckOut(phones, "letter-to-sound phones end in their buffer");
  }

  _TypeModelFiles files_;
  std::string cartPath_;
  CHINESE_Context context_{};
};

const Registered<StageCalls> registered("stage_calls");

}  // namespace
}  // namespace zuv::fuzz
