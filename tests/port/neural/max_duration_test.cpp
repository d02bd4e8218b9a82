/*
 * Counts the feature frames that an attentive model speaks under different values of
 * `default_max_duration`, to show that the limit cuts a pass short and that a negative one lifts
 * it.
 */
#include <gtest/gtest.h>

#include "port/neural/driver/driver.h"
#include "port/neural/driver/text_front.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::neural {
namespace {

int FramesSpokenWith(const std::string& config) {
  voicekit::nn::NeuralVoice voice = voicekit::nn::SeededVoice({.attentive = true});
  voice.texts["config.txt"] = config;
  Tacotron model;
  model.initialize(WriteModelStream(voice));

  int frames = 0;
  TacotronLPCNet driver(model, {.onFeatures = [&](In) { ++frames; }});
  driver.synthesize(TextFront(model, {}).text_to_sequence("{a b c d e f} .", {}), {});
  return frames;
}

TEST(MaxDuration, CutsAPassShortUnlessItIsNegative) {
  const int whole = FramesSpokenWith("");
  // Two frames for each of the seven symbols and for the end symbol.
  EXPECT_EQ(FramesSpokenWith("default_max_duration=2"), 16);
  // The uncut pass must be longer than the limit, or the count of 16 would prove nothing.
  EXPECT_GT(whole, 16);
  EXPECT_EQ(FramesSpokenWith("default_max_duration=-1"), whole);
}

}  // namespace
}  // namespace zuv::neural
