// Prints how many characters a second the Mandarin module analyses, from text to labels, beside
// how many words a second the US English front end analyses, on texts of about the same length.
//
//     mandarin_bench build/voices/languages
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chinese/module.h"
#include "frontend/pipeline/front_end.h"
#include "frontend/utterance/label_queue.h"
#include "languages/registry.h"
#include "utilities/locales.h"
#include "utilities/utf8.h"
#include "voice/model_files.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "voicekit/common/files.h"

namespace {

using namespace zuv;
using Clock = std::chrono::steady_clock;

// Odd, so that the element at kRuns / 2 of the sorted speeds is the median itself.
constexpr int kRuns = 5;
// Serves both as the number of passes in a timed run and as the factor on the units, so the two
// cannot drift apart.
constexpr int kRepeats = 200;

// About sixty bytes each, with numbers, punctuation and a question.
const std::vector<const char*> kChinese = {"今天的天气很好，我们去公园散步吧。",
                                           "价格是12.5元，电话是[Ph_#]110[/Ph_#]。",
                                           "你明天下午三点能来开会吗？"};
// Words are parted by one space, with none at either end, since Words relies on that.
const std::vector<const char*> kEnglish = {
    "The twenty two friends came home late on a cold winter night.",
    "Would you like another cup of tea before the long walk back?",
    "He said that the old house by the river was sold in 1998."};

// Counts code points, so punctuation, digits and the letters of the tags count too: the last
// Chinese text has 13, its question mark included.
size_t Characters(const std::vector<const char*>& texts) {
  size_t count = 0;
  for (const std::string_view text : texts) {
    // Moves on by at least one byte, so that a decoded size of zero cannot keep the loop in place.
    for (size_t at = 0; at < text.size(); at += std::max<uint32_t>(1, DecodeUtf8(text, at).size)) {
      ++count;
    }
  }
  return count;
}

// Spaces plus one for each text: the first English one has 11 spaces and so 12 words. An empty
// text would count as one.
size_t Words(const std::vector<const char*>& texts) {
  size_t count = 0;
  for (const std::string_view text : texts) count += std::ranges::count(text, ' ') + 1;
  return count;
}

// `run` makes one pass over the texts and `units` is what that pass holds. With 37 words, a run of
// 200 passes in 0.5 s gives 14800 words a second.
template <typename Run>
double Median(Run run, size_t units) {
  std::vector<double> speeds(kRuns);
  for (double& speed : speeds) {
    const auto start = Clock::now();
    for (int repeat = 0; repeat < kRepeats; ++repeat) run();
    speed = units * kRepeats / std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::ranges::sort(speeds);
  return speeds[kRuns / 2];
}

// Calls the module directly, with whole texts and no sentence loop. The model is written to a
// temporary file because the module takes its files by path.
double MandarinCharactersPerSecond() {
  const std::string path = std::filesystem::temp_directory_path() / "mandarin_bench.pb";
  voicekit::SaveBytes(path, voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel()));
  _TypeModelFiles files;
  files.setPath(kVoiceFilePhraseBreak, path);
  chinese::ChineseModule module;
  module.Initialize(files);
  // Deleted before the timing starts, so no run includes opening it.
  std::filesystem::remove(path);
  // Shared by all passes, so that building the queue is not timed; each text finalises it before
  // the next is processed.
  CLabel labels;
  return Median(
      [&] {
        for (const char* text : kChinese) {
          module.Process(text, labels, true, false);
          labels.Finalize();
        }
      },
      Characters(kChinese));
}

// Goes through the complete front end, sentence by sentence, unlike the Mandarin side. Loading
// stays outside the timing here too.
double EnglishWordsPerSecond(const std::string& folder) {
  const Bytes data = voicekit::LoadBytes(folder + "/en_US.lng");
  test::FrontEnd frontEnd(FindLanguageFactory, LanguageOfLocale("en_US"), data, {});
  ILanguage& language = frontEnd.language();
  return Median(
      [&] {
        for (const char* text : kEnglish) {
          _eTypeResult result = language.InputText(text);
          while (result == kResultOk && (result = language.SentenceBreak()) == kResultOk) {
            language.Process();
            language.GetLabel().Finalize();
            language.Reset();
          }
          language.CleanText();
        }
      },
      Words(kEnglish));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mandarin_bench LANGUAGES_FOLDER\n");
    return 1;
  }
  const double english = EnglishWordsPerSecond(argv[1]);
  const double mandarin = MandarinCharactersPerSecond();
  // The ratio sets characters against words: 20000 characters beside 10000 words a second prints
  // 2.00.
  std::printf("zh_CN %8.0f characters/s  en_US %8.0f words/s  ratio %5.2f\n", mandarin, english,
              mandarin / english);
}
