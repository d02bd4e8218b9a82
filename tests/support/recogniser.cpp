/*
 * Turns recordings into text by running pocketsphinx_batch, and scores that text against what was
 * spoken. Recognise writes each recording as raw 16-bit samples into a temporary folder, lists the
 * files by index, runs one shell command over them all and sorts the answers back by that index.
 * WordErrorRate then splits both sides into words in the same way and counts the edits between
 * them.
 */
#include "support/recogniser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>

#include "support/folders.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

constexpr unsigned kModelRate = 16000;
constexpr std::string_view kModels = "/usr/share/pocketsphinx/model/en-us";

// Interpolates with a Hann-windowed sinc that cuts off at half the lower rate.
std::vector<double> AtModelRate(const Recording& recording) {
  const auto& in = recording.samples;
  if (recording.rate == kModelRate) return {in.begin(), in.end()};
  constexpr double kZeroCrossings = 12;
  const double step = static_cast<double>(recording.rate) / kModelRate;
  // When the rate goes down, the sinc is stretched by the step so that it cuts off at half the
  // model's rate; when it goes up, it keeps its width. From 48000 Hz, step and width are 3 and
  // reach is 36 samples; from 8000 Hz, step is 0.5, width 1 and reach 12.
  const double width = std::max(step, 1.0);
  const double reach = kZeroCrossings * width;
  std::vector<double> out(static_cast<size_t>(in.size() / step));
  for (size_t n = 0; n < out.size(); ++n) {
    const double centre = n * step;
    for (size_t k = std::max(std::ceil(centre - reach), 0.0); k < in.size() && k < centre + reach;
         ++k) {
      const double x = std::numbers::pi * (k - centre) / width;
      // Falls to 0 at `reach`, where x / kZeroCrossings is pi, so the sum ends without a jump.
      const double window = 0.5 + 0.5 * std::cos(x / kZeroCrossings);
      // A stretched sinc adds up `width` times as many samples, and the division keeps the level.
      out[n] += in[k] * window * (x == 0 ? 1 : std::sin(x) / x) / width;
    }
  }
  return out;
}

// The models never met digital silence, nor speech that starts at once: add faint noise and pauses.
Bytes Prepare(const Recording& recording) {
  constexpr size_t kPause = kModelRate / 5;
  std::vector<double> samples = AtModelRate(recording);
  samples.insert(samples.begin(), kPause, 0);
  samples.insert(samples.end(), kPause, 0);
  // The fixed seed gives a recording the same noise in each run.
  std::mt19937 random(1);
  std::normal_distribution noise(0.0, 2.0);
  voicekit::ByteWriter out;
  for (const double sample : samples) {
    // Filter overshoot and noise can pass the 16-bit range.
    out.i16(std::lround(std::clamp(sample + noise(random), -32768.0, 32767.0)));
  }
  return out.take();
}

std::vector<std::string> WordsOf(std::string_view text) {
  const std::string lowerCase = AsciiLower(text);
  const auto words = SplitWords(lowerCase, " \t\r\n.,;:!?\"()-");
  return {words.begin(), words.end()};
}

size_t EditDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // One row of the edit distance table: row[j] is the distance from the words of `a` read so far
  // to the first j words of `b`.
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const std::string& word : a) {
    // `diagonal` keeps the previous row's value at j - 1, which the loop has already overwritten.
    size_t diagonal = row[0]++;
    for (size_t j = 1; j < row.size(); ++j) {
      const size_t best = std::min({diagonal + (word != b[j - 1]), row[j] + 1, row[j - 1] + 1});
      diagonal = std::exchange(row[j], best);
    }
  }
  return row.back();
}

}  // namespace

std::vector<std::string> Recognise(const std::vector<Recording>& recordings) {
  const TempFolder folder;
  std::string list;
  for (size_t i = 0; i < recordings.size(); ++i) {
    folder.write(fmt::format("{}.raw", i), Prepare(recordings[i]));
    list += fmt::format("{}\n", i);
  }
  folder.write("list", list);
  const std::string command = fmt::format(
      "cd '{0}' && pocketsphinx_batch -hmm {1}/en-us -lm {1}/en-us.lm.bin"
      " -dict {1}/cmudict-en-us.dict -adcin yes -cepdir . -cepext .raw -ctl list -hyp heard"
      " -logfn log",
      folder.path(), kModels);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);

  // Each line reads "the words (recording score)".
  std::vector<std::string> heard(recordings.size());
  const std::string lines = voicekit::LoadText(folder.path("heard"));
  for (const std::string_view line : SplitWords(lines, "\n")) {
    const size_t bracket = line.rfind('(');
    // The name in the last brackets is the index from the list. A recording without a line keeps
    // its empty text.
    heard.at(LeadingInt(line.substr(bracket + 1)).value) = Trim(line.substr(0, bracket));
  }
  return heard;
}

double WordErrorRate(const std::vector<std::string>& spoken,
                     const std::vector<std::string>& heard) {
  size_t errors = 0;
  size_t words = 0;
  for (size_t i = 0; i < spoken.size(); ++i) {
    const auto expected = WordsOf(spoken[i]);
    errors += EditDistance(expected, WordsOf(heard.at(i)));
    words += expected.size();
  }
  // Errors are pooled, so long sentences weigh more: one error in sentences of 3 and 7 words gives
  // 0.1. At least one word must be spoken.
  return static_cast<double>(errors) / words;
}

}  // namespace zuv::test
