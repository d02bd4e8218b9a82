// Prints what one long sentence costs the Mandarin module's C calls: the seconds and the growth of
// the peak resident memory, in MiB, of one call on a text of KIB KiB, with its result, its number
// of phone records and how many of them hold a negative count.
//
//     mandarin_long_sentence_bench CALL KIND KIB          (KIB may have a fraction: 14.9)
//
// CALL is "process" (CHINESE_Process, UTF-8 in, labels out), "analysis" (CHINESE_ProcessLingAnal
// on the GB text) or "normalise" (ChinesePreprocess_Do on the GB text). KIND is the text repeated:
// "chinese" (words of one to three characters), "letters" ("a#", a word a byte), "punctuated"
// (short clauses between commas and full stops), "tags" ("[Ph_#]110[/Ph_#]"), "spelled" (Latin
// letters spelled one by one, several phones a letter) or "single" (a character that is a word on
// its own each time, the most words that a text can hold). One call a run:
// the peak memory is the process's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "chinese/record_counts.h"
#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "peak_memory.h"
#include "support/folders.h"
#include "utilities/chinese.h"
#include "voice/model_files.h"
#include "zuv/chinese.h"

namespace {

using namespace zuv;
using bench::PeakResidentMiB;
using Clock = std::chrono::steady_clock;

constexpr size_t kBytesPerKiB = 1024;
constexpr size_t kBufferBytes = 10240;

struct Kind {
  std::string_view name;
  std::string_view phrase;
};

constexpr Kind kKinds[] = {
    {"chinese", "我们今天在公园里看见很多人学习中文和历史"},
    {"letters", "a#"},
    {"punctuated", "我们今天去公园，看见很多人。"},
    {"tags", "[Ph_#]110[/Ph_#]"},
    {"spelled", "W"},
    {"single", "的"},
};

std::string Repeated(std::string_view phrase, size_t bytes) {
  std::string text;
  text.reserve(bytes + phrase.size());
  while (text.size() < bytes) text += phrase;
  return text;
}

// The records whose counts include a negative one.
int NegativeRecords(const InfoLabRecords& records) {
  int negative = 0;
  for (int i = 0; i < records.count; ++i) {
    const InfoLab& lab = records.records[i];
    for (const int16_t count : test::CountsOf(lab)) {
      if (count < 0) {
        ++negative;
        break;
      }
    }
  }
  return negative;
}

struct Outcome {
  int result = 0;
  long records = 0;
  int negative = 0;
  int words = -1;  // of the analysis's sentence
};

Outcome Process(_TypeModelFiles& files, const std::string& text) {
  if (CHINESE_Initialize(&files) != 0) return {-2};
  CLabel labels;
  const int result = CHINESE_Process(text.c_str(), &labels, 1, 0);
  const Outcome outcome{result, static_cast<long>(labels.items().size())};
  CHINESE_Clean();
  CHINESE_Finalize();
  return outcome;
}

Outcome Analyse(_TypeModelFiles& files, const std::string& gb) {
  CHINESE_Context context{};
  if (CHINESE_InitLingAnal(&files, &context) != 0) return {-2};
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  const int result = CHINESE_ProcessLingAnal(&context, gb.c_str(), &records);
  const Outcome outcome{result, records.count, NegativeRecords(records),
                        GetSizeMyVector(&context.sentence)};
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
  return outcome;
}

Outcome Normalise(const std::string& gb) {
  std::vector<char> normalised(kBufferBytes);
  std::vector<char> source(kBufferBytes);
  const int result = ChinesePreprocess_Do(normalised.data(), source.data(), gb.c_str());
  return {result, static_cast<long>(std::strlen(normalised.data()))};
}

}  // namespace

int main(int argc, char** argv) {
  const Kind* kind = nullptr;
  for (const Kind& each : kKinds) {
    if (argc == 4 && each.name == argv[2]) kind = &each;
  }
  const std::string_view call = argc == 4 ? argv[1] : "";
  const double kib = argc == 4 ? std::strtod(argv[3], nullptr) : 0;
  if (!kind || kib <= 0 || (call != "process" && call != "analysis" && call != "normalise")) {
    std::fprintf(stderr,
                 "usage: mandarin_long_sentence_bench process|analysis|normalise "
                 "chinese|letters|punctuated|tags|spelled|single KIB\n");
    return 1;
  }
  test::TempFolder folder;
  _TypeModelFiles files;
  test::WriteMandarinTestVoice(folder, files);
  const std::string text = Repeated(kind->phrase, static_cast<size_t>(kib * kBytesPerKiB));
  const std::string gb = call == "process" ? std::string() : ToGb18030(text);
  const double before = PeakResidentMiB();
  const auto start = Clock::now();
  const Outcome outcome = call == "process"    ? Process(files, text)
                          : call == "analysis" ? Analyse(files, gb)
                                               : Normalise(gb);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string words =
      outcome.words >= 0 ? ", " + std::to_string(outcome.words) + " words" : std::string();
  const std::string negative =
      outcome.negative ? ", " + std::to_string(outcome.negative) + " negative" : std::string();
  std::printf("%-9s %-10s %7.1f KiB: %7.2f s, peak memory %+8.1f MiB, result %d, %s %ld%s%s\n",
              call.data(), kind->name.data(), kib, seconds, PeakResidentMiB() - before,
              outcome.result, call == "normalise" ? "normalised bytes" : "records", outcome.records,
              words.c_str(), negative.c_str());
  return 0;
}
