// zuv-speak --pitch as a listener hears it: the median pitch moves by the percentage on both roads.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "support/audio_measures.h"
#include "support/folders.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

constexpr char kSentence[] =
    "The quick brown fox jumps over the lazy dog while seven happy children watch the river "
    "flowing past the old mill, and nobody speaks for a long time.";
constexpr size_t kWaveHeaderBytes = 44;
constexpr size_t kRateAt = 24;

struct Recording {
  std::vector<int16_t> samples;
  int rate = 0;
};

Recording Speak(const TempFolder& folder, const char* voice, int pitch,
                const std::string& text = kSentence) {
  const std::string path = folder.path(fmt::format("{}_{}.wav", voice, pitch));
  const std::string command = fmt::format("'{}' -r '{}' -v {} --pitch {} -o '{}' '{}'", ZUV_SPEAK,
                                          VoiceRoot(), voice, pitch, path, text);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const Bytes wave = voicekit::LoadBytes(path);
  Recording recording;
  if (wave.size() < kWaveHeaderBytes) return recording;
  std::memcpy(&recording.rate, wave.data() + kRateAt, sizeof recording.rate);
  recording.samples.resize((wave.size() - kWaveHeaderBytes) / sizeof(int16_t));
  std::memcpy(recording.samples.data(), wave.data() + kWaveHeaderBytes,
              recording.samples.size() * sizeof(int16_t));
  return recording;
}

// The median pitch, looked for within a factor of 1.6 of `expected` so that neither half nor
// twice the pitch is taken for it.
double HeardPitch(const Recording& recording, double expected) {
  constexpr double kSearch = 1.6;
  return MedianPitch(recording.samples, recording.rate, expected / kSearch, expected * kSearch).hz;
}

TEST(PitchOption, IsThePitchThatIsHeardOnBothRoads) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"f00", {40, 50, 80, 150, 200}}, {"l01", {40, 50, 80, 150, 200, 300, 400}}};
  const TempFolder folder;
  for (const auto& [voice, pitches] : cases) {
    const Recording normal = Speak(folder, voice, 100);
    const double normalHz = MedianPitch(normal.samples, normal.rate).hz;
    ASSERT_GT(normalHz, 60) << voice;
    for (const int pitch : pitches) {
      const double expected = normalHz * pitch / 100;
      const double heard = HeardPitch(Speak(folder, voice, pitch), expected);
      EXPECT_NEAR(heard / expected, 1, 0.1) << voice << " at " << pitch << ": " << heard
                                            << " Hz against " << normalHz << " Hz at 100";
    }
  }
}

// A start of the text with nothing voiced: the voice's pitch is measured on a sample of its own
// and still moves as asked.
TEST(PitchOption, MovesAsAskedWhenTheTextStartsUnvoiced) {
  const std::string text = std::string(300, ',') + " " + kSentence;
  const TempFolder folder;
  const Recording normal = Speak(folder, "f00", 100, text);
  const double normalHz = MedianPitch(normal.samples, normal.rate).hz;
  ASSERT_GT(normalHz, 60);
  for (const int pitch : {50, 150}) {
    const double expected = normalHz * pitch / 100;
    const double heard = HeardPitch(Speak(folder, "f00", pitch, text), expected);
    EXPECT_NEAR(heard / expected, 1, 0.1) << pitch << ": " << heard << " Hz against " << normalHz;
  }
}

}  // namespace
}  // namespace zuv::test
