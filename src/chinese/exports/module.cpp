// The C calls of the Mandarin module.
#include <cstring>
#include <optional>

#include "chinese/english_data.h"
#include "chinese/exports/process_module.h"
#include "chinese/gb_text.h"
#include "chinese/normaliser.h"
#include "chinese/pos_tagger.h"
#include "chinese/readings.h"
#include "chinese/rewriting.h"
#include "utilities/c_guard.h"
#include "zuv/chinese.h"

namespace zuv::chinese {
namespace {

constexpr int kFailed = -1;
constexpr size_t kReadingBuffer = 5;
constexpr size_t kUnitBuffer = 1280;

std::string_view ViewOf(const char* text) {
  return text ? std::string_view(text) : std::string_view{};
}

// The caller must have room for the text and its NUL. The empty case skips memcpy because an empty
// view may hold a null pointer.
void CopyOut(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
}

}  // namespace

// Built on the first call and shared by the C calls that work on the process's module, so what one
// of them loads or clears is seen by the others.
ChineseModule& ProcessModule() {
  static ChineseModule module;
  return module;
}

}  // namespace zuv::chinese

using namespace zuv;
using namespace zuv::chinese;

int CHINESE_Initialize(_TypeModelFiles* files) {
  return Guard(kResultNoMemoryForAnalysis, [&] {
    // Tested before `files`, so a repeated call reports the module as started even with a null
    // argument and loads nothing again.
    if (ProcessModule().initialised()) return kResultAnalysisStarted;
    if (!files) return kResultBadRequest;
    return ProcessModule().Initialize(*files);
  });
}

int CHINESE_Process(const char* text, CLabel* queue, int labelFlag, int phoneticFlag) {
  return Guard(kResultNoMemoryForText, [&] {
    if (!ProcessModule().initialised()) return kResultFrontEndNotInitialized;
    if (!queue) return kResultBadRequest;
    return ProcessModule().Process(ViewOf(text), *queue, labelFlag != 0, phoneticFlag != 0);
  });
}

int CHINESE_Clean(void) {
  Guard([] { ProcessModule().Clean(); });
  return kResultOk;
}

int CHINESE_Finalize(void) {
  Guard([] { ProcessModule().Finalize(); });
  return kResultOk;
}

const char* CHINESE_GetPszPhoneme(unsigned short id) {
  const std::string_view name = SyllableNameOf(id);
  return name.empty() ? nullptr : name.data();
}

void CHINESE__Predictg2p(const char* character, const char* tag, char* out) {
  if (!out) return;
  out[0] = '\0';
  const std::string_view text = ViewOf(character);
  // The character must be exactly one two-byte code; other lengths leave `out` empty.
  if (text.size() != 2) return;
  const std::string_view name = PredictReading(CodeAt(text, 0), ViewOf(tag));
  // At most 4 bytes and the NUL are written, so 5 bytes of room are enough.
  CopyOut(out, name.substr(0, kReadingBuffer - 1));
}

void CHINESE__PredictPosTag(const char* word, char* tag) {
  if (tag) CopyOut(tag, PredictTag(ViewOf(word)));
}

int ChinesePreprocess_Initialize(void) { return 0; }

void ChinesePreprocess_Finalize(void) {}

int ChinesePreprocess_Do(char* normalised, char* source, const char* input) {
  // Whichever buffer is given is emptied first, so a failed call leaves no old text in it.
  if (normalised) normalised[0] = '\0';
  if (source) source[0] = '\0';
  if (!normalised || !source) return kFailed;
  // The fallback is an empty optional, so an exception and a text the normaliser turns down both
  // end as kFailed.
  const auto texts = Guard(std::optional<NormalisedText>(),
                           [&] { return Normalise(ViewOf(input), LongSentence::kCut); });
  if (!texts) return kFailed;
  CopyOut(normalised, texts->normalised);
  CopyOut(source, texts->source);
  return 0;
}

void CHINESE__ExpandTags(char* text) {
  Guard([&] {
    if (!text) return;
    std::string work(text);
    ExpandTags(work);
    // The only room known is that of the text passed in, so a longer result is dropped and the
    // caller's text stays unchanged.
    if (work.size() <= std::strlen(text)) CopyOut(text, work);
  });
}

int CHINESE_ENGLISH_G2P_Initialize(_TypeModelFiles* files) {
  return Guard(kResultOutOfMemory,
               [&] { return files ? ProcessModule().LoadEnglish(*files) : kResultBadRequest; });
}

int CHIENSE_ENGLISH_G2P_Finalize(void) {
  Guard([] { ProcessModule().UnloadEnglish(); });
  return kResultOk;
}

int CHIENSE_ENGLISH_G2P_IsValid(void) { return CanReadEnglish(ProcessModule().english()) ? 1 : 0; }

int CHINESE_ENGLISH_G2P_Process(char* out, const char* word) {
  if (!out) return 0;
  out[0] = '\0';
  return Guard(0, [&] {
    std::string units = ReadEnglishWithData(ProcessModule().english(), ViewOf(word));
    if (units.size() >= kUnitBuffer) {
      // Cuts at the last blank within the first 1280 bytes and drops that blank too. The units
      // kept are then at most 1279 bytes long, which leaves room for the NUL; a single overlong
      // unit gives an empty result.
      const size_t blank = units.rfind(' ', kUnitBuffer - 1);
      units.resize(blank == std::string::npos ? 0 : blank);
    }
    CopyOut(out, units);
    return static_cast<int>(units.size());
  });
}
