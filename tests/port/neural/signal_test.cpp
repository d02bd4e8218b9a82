/*
 * Tests the tone remover on noise and on whistles, and the wave file class on a round trip and on
 * misuse. Signals pass through a single remover frame by frame, so that its state carries over
 * from one frame to the next. For waves, samples are written before the format is set, closing
 * completes the file, and its bytes are then compared and read back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "port/neural/lpcnet/tone_remover.h"
#include "port/neural/lpcnet/wave.h"
#include "port/neural/reference_math.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/neural/dice.h"

namespace zuv::test {
namespace {

using namespace neural;
using voicekit::nn::Values;

constexpr size_t kDelay = lpcnet::HTRState::kDelay;

// Filters its own copy in place. The length must be a multiple of the frame size, since the last
// subspan would otherwise reach beyond the end.
Values RemoveTones(Values signal, size_t frameSize) {
  const auto searches = lpcnet::MakeToneSearches();
  lpcnet::HTRState remover(searches);
  for (size_t first = 0; first < signal.size(); first += frameSize) {
    remover.hf_tone_remover(Out(signal).subspan(first, frameSize));
  }
  return signal;
}

TEST(ToneRemover, OnlyDelaysNoiseAtEveryFrameSize) {
  for (const size_t frameSize : {15, 16, 160, 240, 241, 700, 2032, 2040}) {
    const Values noise = voicekit::nn::Dice(1).values(8 * frameSize, 1000);
    reference::Vector delayed = reference::Widen(noise);
    // Frames shorter than kDelay come back undelayed, others kDelay samples late; the resize then
    // cuts off what was pushed beyond the end.
    if (frameSize >= kDelay) delayed.insert(delayed.begin(), kDelay, 0);
    delayed.resize(noise.size());
    EXPECT_LT(reference::Distance(RemoveTones(noise, frameSize), delayed), 0.01) << frameSize;
  }
}

TEST(ToneRemover, DampsAWhistleAndLeavesTheVoice) {
  // The first of them lies on the lowest bin that is searched, the second on the highest.
  for (const double whistle : {3490.0, 11990.0, 7500.0}) {
    for (const size_t frameSize : {240, 480, 960, 1920}) {
      Values signal = voicekit::nn::Dice(1).values(20 * frameSize, 30);
      for (size_t i = 0; i < signal.size(); ++i) {
        for (const double hz : {500.0, whistle})
          signal[i] += 3000 * std::sin(i * hz * M_PI / 12000);
      }
      const Values out = RemoveTones(signal, frameSize);
      // The first 10 of the 20 frames are left out, so the remover's start is not measured.
      const std::vector<int16_t> pcm(out.begin() + 10 * frameSize, out.end());
      // A whistle of 3000 has to fall below 40% of that, by about 8 dB, while the tone at 500 Hz
      // may change by 1% at most.
      EXPECT_LT(AmplitudeAt(pcm, 24000, whistle), 1200) << whistle << " Hz, " << frameSize;
      EXPECT_NEAR(AmplitudeAt(pcm, 24000, 500), 3000, 30);
    }
  }
}

TEST(Wave, WritesWhatItReadsAlsoAfterALongerFormatChunk) {
  const TempFolder folder;
  const std::vector<int16_t> samples = {1, -2, 3, 4};
  CWave wave;
  ASSERT_TRUE(wave.Open(folder.path("a.wav"), CWave::_WAV_MODE::Write));
  EXPECT_EQ(wave.Write(samples), 4);
  EXPECT_TRUE(wave.SetInfo(16000, 1, 16));
  EXPECT_TRUE(wave.Close());
  Bytes file = voicekit::LoadBytes(folder.path("a.wav"));
  EXPECT_EQ(file, voicekit::ByteWriter().write(WaveHeader::Mono16(16000, 8)).table(samples).take());

  file.insert(file.begin() + 36, 2, 0);
  for (const std::string& path : {folder.path("a.wav"), folder.write("b.wav", file)}) {
    // The buffer has one place more than the file has samples, so Read returns 4 and the fifth
    // stays 0.
    std::vector<int16_t> read(5);
    ASSERT_TRUE(wave.Open(path, CWave::_WAV_MODE::Read));
    EXPECT_EQ(wave.Read(read), 4);
    EXPECT_THAT(read, testing::ElementsAre(1, -2, 3, 4, 0));
    EXPECT_EQ(wave.Write(samples), -1);
  }
}

TEST(Wave, ClosesButFailsWithoutAFormat) {
  const TempFolder folder;
  CWave wave;
  ASSERT_TRUE(wave.Open(folder.path("a.wav"), CWave::_WAV_MODE::Write));
  EXPECT_FALSE(wave.Close());
  EXPECT_EQ(wave.Write({}), -1);
  EXPECT_FALSE(wave.Open(folder.path("a.wav"), CWave::_WAV_MODE::Read));
}

}  // namespace
}  // namespace zuv::test
