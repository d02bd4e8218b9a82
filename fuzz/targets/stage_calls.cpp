// The Mandarin module's exported C calls: the stages one by one over a sentence of word records,
// either segmented from a text or written by the caller, the analysis that runs them all into
// phone records, the module's own sentence calls with the phonetic string, and the readers of runs
// and words. Every text field and buffer that a call fills must end inside its size. Input: a byte
// of flags, then the text, which is GB for the stages and the readers (their context follows the
// first zero byte) and UTF-8 for the module; for written words, a byte that counts them and their
// texts as parts.
#include <algorithm>
#include <cstring>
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
constexpr uint8_t kWrittenWords = 4;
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
// CART_Process writes a tab and at most a phone name and a blank for each letter.
constexpr size_t kCartBytesPerLetter = 10;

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
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const uint8_t flags = in.u8();
    if (!in.ok()) return false;
    const std::string_view rest = AsText(in.rest());
    switch (flags & kWayMask) {
      case kStages:
        return RunStages(std::string(rest));
      case kAnalysis:
        return RunAnalysis(std::string(rest));
      case kModule:
        return RunModule(std::string(rest), flags);
      case kReaders:
        return RunReaders(rest);
      default:
        return RunWrittenWords(in);
    }
  }

 private:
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
  CHINESE_Context context_{};
};

const Registered<StageCalls> registered("stage_calls");

}  // namespace
}  // namespace zuv::fuzz
