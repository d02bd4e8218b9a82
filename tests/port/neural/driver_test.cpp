// Models with hand-set timing, so that every length is known.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "port/neural/driver/frame_stream.h"
#include "port/neural/recording.h"
#include "support/audio_measures.h"

namespace zuv::test {
namespace {

using namespace neural;
namespace nn = voicekit::nn;
using testing::ElementsAre;

// At 24000 samples a second a frame lasts 10 ms, so a break of 0.5 seconds is 50 frames.
constexpr size_t kFrame = 240;

// Every symbol lasts ten frames, and so does the end symbol that the driver adds.
nn::NeuralVoice EvenVoice(const std::string& config = "", uint32_t framesPerStep = 2) {
  nn::NeuralVoice voice = nn::SeededVoice({.framesPerStep = framesPerStep});
  nn::SetEvenDurations(voice, 10);
  voice.texts["config.txt"] = config;
  return voice;
}

// Counts whole frames of zero samples from the start of `frame`. The division drops a begun frame,
// and a run that meets no other sample counts to the end. The recording must reach `frame`.
size_t ZerosAt(const std::vector<int16_t>& samples, size_t frame) {
  const auto first = samples.begin() + frame * kFrame;
  return (std::find_if(first, samples.end(), std::identity()) - first) / kFrame;
}

TEST(Driver, GivesEverySymbolItsFramesAndItsEvent) {
  const Recording said(*LoadVoice(EvenVoice()), "{a b} {c}.");
  // Six symbols with the end symbol `~`, at ten frames each, make the 60 frames below. The end
  // symbol has a length but no event.
  EXPECT_EQ(said.passes, "ab-c.~ ");
  EXPECT_EQ(said.samples.size(), 60 * kFrame);
  EXPECT_EQ(said.symbols, "ab-c.");
  EXPECT_THAT(said.starts, ElementsAre(0, 2400, 4800, 7200, 9600));
  EXPECT_GT(Rms(said.samples), 100);
}

// A window of 1000 steps takes in all 90 frames at once, so it serves as the truth for the smaller
// windows.
TEST(Driver, RendersTheSameFramesWhateverTheWindows) {
  const auto features = [](const std::string& config, uint32_t framesPerStep = 2) {
    return Recording(*LoadVoice(EvenVoice(config, framesPerStep)), "a b c d e f g h").features;
  };
  const auto whole = features("post_steps=1000");
  ASSERT_EQ(whole.size(), 90u);
  // The postnet looks ten frames to each side. To be heard early, the first window does not wait
  // for all of that at its end.
  const std::pair<const char*, int> kFirstWindows[] = {
      {"", 70}, {"post_steps=7\nwindow_size=12", 19}, {"post_steps=1\nwindow_size=40", 41}};
  // The first window ends at `post_steps` plus `window_size`, such as 7 + 12 = 19. The ten frames
  // before that end lacked part of their context, so they are overwritten with the true ones, and
  // every other frame must match exactly.
  for (const auto& [config, end] : kFirstWindows) {
    auto windowed = features(config);
    ASSERT_EQ(windowed.size(), whole.size());
    std::copy_n(&whole[end - 10], 10, &windowed[end - 10]);
    EXPECT_EQ(windowed, whole) << config;
  }
  // Here the decoder runs far ahead of the windows.
  EXPECT_EQ(features("post_steps=1\nwindow_size=2", 15).size(), whole.size());
}

TEST(Driver, PutsSilenceBeforeBetweenAndAfterThePieces) {
  const auto model = LoadVoice(EvenVoice());
  const Recording said(*model, ". break_time=0.5 a . b . break_time=0.25");
  EXPECT_EQ(said.passes, ".a.~ b.~ ");
  EXPECT_EQ(said.samples.size(), (50 + 40 + 60 + 30 + 25) * kFrame);
  // The first piece has four symbols, so its 40 frames after 50 of silence end at frame 90. The
  // pause of 60 leads to 150, and the 30 frames of `b.~` to 180.
  EXPECT_EQ(ZerosAt(said.samples, 0), 50u);
  EXPECT_EQ(ZerosAt(said.samples, 90), 60u);
  EXPECT_EQ(ZerosAt(said.samples, 180), 25u);
  EXPECT_EQ(said.starts[0], 50 * kFrame);
  EXPECT_EQ(said.starts[3], 150 * kFrame);
}

TEST(Driver, WorksAnInnerBreakIntoTheFramesAndMovesLaterEvents) {
  const auto model = LoadVoice(EvenVoice());
  const Recording said(*model, "a , break_time=0.515 b c d e");
  EXPECT_EQ(said.samples.size(), (70 + 50) * kFrame);
  // The last symbol would start at frame 50. Its event moves by 50.5 frames although only 50 whole
  // ones are added, so events are not tied to frame borders.
  EXPECT_NEAR(said.starts.back(), (50 + 50.5) * kFrame, 1);
  // The inserted frames hold this exact constant in their first feature, which tells them from the
  // model's own.
  EXPECT_EQ(std::ranges::count_if(said.features, [](auto& frame) { return frame[0] == -11.461f; }),
            50);
}

TEST(Driver, StretchesAPauseThatTheModelMadeItself) {
  const auto model = LoadVoice(EvenVoice());
  // Feeds the stream directly with 5 loud frames, 28 quiet ones and `loudFramesAfter` loud ones,
  // 22 values each, and returns the samples heard once the break is applied.
  const auto samplesWithBreak = [&](float seconds, size_t loudFramesAfter) {
    size_t samples = 0;
    const SynthesisCallbacks count = {
        .onAudio = [&](auto more, unsigned) { samples += more.size(); }};
    FrameRenderer renderer(*model->vocoder, count);
    FrameStream stream(*model->postnet, renderer, 50, 20);
    stream.append(Floats(22 * 5, 0), {});
    stream.append(Floats(22 * 28, -5), {});
    stream.append(Floats(22 * loudFramesAfter, 0), {});
    stream.realiseBreak(4, seconds);
    stream.flush();
    return static_cast<double>(samples);
  };
  // The quiet stretch counts with one loud frame at each end.
  EXPECT_NEAR(samplesWithBreak(0.5f, 5), (8 + 50) * kFrame, 30);
  // 2.005 seconds are 200.5 frames, and the half frame is dropped.
  EXPECT_NEAR(samplesWithBreak(2.005f, 5), (8 + 200) * kFrame, 0);
  EXPECT_NEAR(samplesWithBreak(0.5f, 0), (4 + 50) * kFrame, 30);
}

TEST(Driver, FollowsRateAndBeepsOverExpletives) {
  const auto model = LoadVoice(EvenVoice());
  // Rate 200 halves `b` to 5 frames. Rate 50 doubles `c` to 20 and still holds for the end symbol,
  // hence 40.
  EXPECT_EQ(Recording(*model, "a rate=200 b rate=50 c").samples.size(), (10 + 5 + 40) * kFrame);
  const Recording beep(*model, "expletive=1 a b");
  EXPECT_NEAR(AmplitudeAt(beep.samples, 24000, 1000), 10000, 10);
  const Recording loud(*model, "expletive=1 volume=1000 a b");
  // The tone has 24 samples to a period. Ten times as loud, it would be 100000 at its peak and
  // 50000 at samples 2 and 10, so these nine must be clipped to the limit and not wrap around.
  EXPECT_THAT(std::span(loud.samples).subspan(2, 9), testing::Each(INT16_MAX));
}

TEST(Driver, DrawsItsMasksFromTheSeedAlone) {
  // The generator's first numbers as doubles are 0.135, 0.835, 0.969, 0.221 and 0.308.
  const auto mask = [](double probability) {
    std::mt19937 generator;
    Floats drawn(5);
    DrawDropoutMask(drawn, probability, generator);
    return drawn;
  };
  // A value is kept where the draw lies below 1 - probability. At 0.5 the draws 0.135, 0.221 and
  // 0.308 are kept and doubled; at 0.1 only 0.969 falls out.
  EXPECT_THAT(mask(0.5), ElementsAre(2, 0, 0, 2, 2));
  EXPECT_THAT(mask(0.1), ElementsAre(1, 1, 0, 1, 1));
  EXPECT_THAT(mask(1), testing::Each(0));

  const auto model = LoadVoice(EvenVoice());
  // 5489 is the default seed of `std::mt19937`, so naming it must change nothing.
  EXPECT_EQ(Recording(*model, "a b").samples, Recording(*model, "a b", 5489).samples);
  EXPECT_NE(Recording(*model, "a b").samples, Recording(*model, "a b", 1).samples);
}

TEST(Driver, RecoversFromStuckAttention) {
  nn::NeuralVoice voice = EvenVoice();
  // The last number is the symbol's budget. At two frames a step, ten frames take five steps, more
  // than `x` or the end symbol may now have.
  voice.texts["symbols.txt"] += "\"x\" 33 2\n\"~\" 1 1\n";
  const auto model = LoadVoice(voice);
  // The pass after the word boundary sticks again, now on its first symbol, and gives up.
  EXPECT_EQ(Recording(*model, "a b - c x d").passes, "ab-cxd~ cxd~ xd~ ");
  // Stuck on the end symbol, it has said everything: no frame is dropped.
  const Recording said(*model, "a b .");
  EXPECT_EQ(said.passes, "ab.~ ");
  // Thirty frames for the three symbols, and four for the end symbol, which are two decoder steps.
  EXPECT_EQ(said.samples.size(), 34 * kFrame);
}

TEST(Driver, EndsAnAttentionPassAtTheStopOrElseAtTheLimit) {
  nn::NeuralVoice voice = nn::SeededVoice({.attentive = true, .framesPerStep = 1});
  voice.texts["config.txt"] = "default_max_duration=9\nbreak_margin=0";
  const Recording stopped(*LoadVoice(voice), "a b c .");
  EXPECT_EQ(stopped.symbols, "abc.");
  EXPECT_NEAR(stopped.features.size(), 4.5 * 6 + 4, 4);
  // So low a bias keeps the stop from firing, and the pass runs to its limit of 9 frames for each
  // of five symbols, the end symbol included.
  voice.decoder.attention->stop.bias = {-9};
  EXPECT_EQ(Recording(*LoadVoice(voice), "a b c .").features.size(), 45u);
}

TEST(Driver, StopsWhenAskedEvenInAnEndlessPause) {
  const auto model = LoadVoice(EvenVoice("post_steps=2\nwindow_size=0"));
  // The first window ends at frame 2 + 0, so a stop at the first chance leaves two frames.
  EXPECT_EQ(Recording(*model, "a b c", -1, 1).samples.size(), 2 * kFrame);
  EXPECT_LT(Recording(*model, ". break_time=1e30 a", -1, 1).samples.size(), 2000 * kFrame);
}

}  // namespace
}  // namespace zuv::test
