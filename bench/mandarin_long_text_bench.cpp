// Prints what a Mandarin parametric voice needs to start speaking a long text that has no
// punctuation: the seconds and the growth of the peak resident memory, in MiB, until the first
// SENTENCES sentences have been analysed and spoken, beside the size of the text.
//
//     mandarin_long_text_bench [KIB [SENTENCES]]     (1024 KiB and 3 sentences by default)
//
// The voice is the tests' tiny one with the hand-set phrase-break model, written to a temporary
// folder; the text repeats a few common characters.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "languages/english/tiny_english.h"
#include "parametric/tiny_voice.h"
#include "peak_memory.h"
#include "support/folders.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "zuv/engine.h"

namespace {

using namespace zuv;
using bench::PeakResidentMiB;
using Clock = std::chrono::steady_clock;

constexpr double kKiBPerMiB = 1024;
constexpr size_t kBytesPerKiB = 1024;
constexpr long kDefaultKiB = 1024;
constexpr long kDefaultSentences = 3;
constexpr int kSamplesPerPull = 80;
// Words of one, two and three characters, so that the segmenter has work to do.
constexpr std::string_view kPhrase = "我们今天在公园里看见很多人学习中文和历史";

std::string TextOf(size_t bytes) {
  std::string text;
  text.reserve(bytes + kPhrase.size());
  while (text.size() < bytes) text += kPhrase;
  return text;
}

bool StartVoice(test::TempFolder& root) {
  voicekit::VoiceConfig config = test::TinyConfig();
  config.language = kLanguageZhCn;
  config.properties = {{"_language", "zh"}, {"_country", "CN"}, {"_locale", "zh_CN"}};
  test::SaveTinyVoice(root.path("zuv_zh_CN_f00"), config);
  root.write("zuv_zh_CN.lng", test::TinyEnglish().Write());
  root.write("zuv_zh_CN.pb", voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel()));
  return ENGINE_SetVoice(kModePlain, root.path().c_str(), 0, "zh", "CN", "f", 0) == kResultOk &&
         ENGINE_Initialize() == kResultOk;
}

long Argument(int argc, char** argv, int at, long fallback) {
  return argc > at ? std::strtol(argv[at], nullptr, 10) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long kib = Argument(argc, argv, 1, kDefaultKiB);
  const long sentences = Argument(argc, argv, 2, kDefaultSentences);
  test::TempFolder root;
  if (kib <= 0 || sentences <= 0 || !StartVoice(root)) {
    std::fprintf(stderr, "usage: mandarin_long_text_bench [KIB [SENTENCES]]\n");
    return 1;
  }
  const std::string text = TextOf(static_cast<size_t>(kib) * kBytesPerKiB);
  const double before = PeakResidentMiB();
  const auto start = Clock::now();
  if (ENGINE_InputText(text.c_str()) != kResultOk) return 1;
  short samples[kSamplesPerPull];
  long ended = 0;
  uint64_t pulled = 0;
  while (ended < sentences) {
    const _eTypeResult result = ENGINE_Synthesize(samples);
    if (result == kResultOk) {
      ++pulled;
    } else if (result == kResultEndOfSentence) {
      ++ended;
    } else if (result != kResultEndOfLabel) {
      break;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "zh_CN %7.1f KiB without punctuation: %ld sentences in %.2f s (%.0f s of audio), "
      "peak memory %+.1f MiB\n",
      text.size() / kKiBPerMiB, ended, seconds,
      pulled * kSamplesPerPull / double(ENGINE_GetSamplingRate()), PeakResidentMiB() - before);
  ENGINE_Stop();
  ENGINE_Finalize();
  return ended == sentences ? 0 : 1;
}
