/*
 * Runs the same seeded weights through the acoustic model and through a plain reference, and
 * compares them stage by stage: ids go into the encoder, its memory into the decoder one step at a
 * time, and the decoded frames into the postnet. Both decoders get the same dropout masks, without
 * which their frames could not be compared. The timing tests use the encoder alone and settle how
 * durations become frames and steps, and which input is refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "port/neural/driver/driver.h"
#include "port/neural/reference_acoustic.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::test {
namespace {

using namespace neural;
namespace nn = voicekit::nn;
using reference::Distance;
using reference::Joined;
using reference::Widen;
using testing::ElementsAre;

constexpr double kTolerance = 1e-4;

template <typename Loaded, typename Block, typename... Arguments>
Loaded Load(const Block& block, Arguments... arguments) {
  // These bytes are gone when Load returns, so a loaded part has to own what it has read. None may
  // remain unread, which shows that reader and writer agree on the length of the block.
  const Bytes file = nn::WriteBlock(block);
  RecordReader in(file);
  Loaded loaded(in, arguments...);
  EXPECT_EQ(in.remaining(), 0u);
  return loaded;
}

void ExpectSameAsReference(const nn::AcousticShape& shape) {
  const nn::NeuralVoice voice = nn::SeededVoice(shape);
  const std::vector<int> ids = {17, 14, 21, 2, 24, 35, 0, 4, 1};
  const Speaking speaking = {.speaker = 2, .emotion = 1};

  const Encoding encoding = Load<Encoder>(voice.encoder).forward(ids, speaking);
  const reference::Encoded expected = reference::Encode(voice.encoder, ids, 2, 1);
  EXPECT_LT(Distance(encoding.memory.values(), Joined(expected.memory)), kTolerance);
  EXPECT_LT(Distance(encoding.durations, expected.durations), 10 * kTolerance);
  EXPECT_EQ(encoding.attended, expected.attended);

  const auto decoder = Load<DecoderCell>(voice.decoder, shape.speakers > 0);
  Decoder_State state = decoder.getDecoderState(encoding.memory);
  reference::Decoder plain(voice.decoder, expected.memory, 2);
  DropoutMasks masks = {Floats(decoder.prenet().hiddenWidth()), Floats(decoder.prenet().outputs())};
  std::mt19937 generator;
  reference::Sequence frames;
  Floats decoded;
  for (size_t step = 0; step < expected.memory.size(); ++step) {
    for (Floats* mask : {&masks.first, &masks.second}) DrawDropoutMask(*mask, 0.5, generator);
    ASSERT_TRUE(decoder.forward(encoding.memory, speaking, masks, state));
    plain.step(Widen(masks.first), Widen(masks.second));
    // Stops at the first step that differs, since each step goes on from the state that the last
    // one left.
    ASSERT_LT(Distance(state.frames, plain.frames), kTolerance) << "step " << step;
    EXPECT_LT(Distance(state.attention.alignment, plain.alignment), kTolerance);
    EXPECT_NEAR(state.stop, plain.stop, kTolerance);
    decoded.insert(decoded.end(), state.frames.begin(), state.frames.end());
  }
  // There has been one step for each entry of the memory. A further one is refused, except by a
  // model with attention, which is not bound to one entry a step.
  EXPECT_EQ(decoder.forward(encoding.memory, speaking, masks, state), shape.attentive);

  const Frames window(decoded, shape.features);
  // The reference refines the model's own frames, so differences from the decoder do not count
  // again here.
  for (size_t t = 0; t < window.size(); ++t) frames.push_back(Widen(window[t]));
  EXPECT_LT(Distance(Load<Postnet>(voice.postnet).forward(window).values(),
                     Joined(reference::Refine(voice.postnet, frames))),
            kTolerance);
}

TEST(AcousticModel, ComputesWhatThePlainReferenceDoesInEveryVariant) {
  const std::pair<const char*, nn::AcousticShape> kVariants[] = {
      {"oldest", {.version = "1.0", .attentive = true, .framesPerStep = 1}},
      {"1.1.0 with a rate", {.version = "1.1.0", .speakingRate = 9, .attentive = true}},
      {"1.1.0 without", {.version = "1.1.0", .attentive = true, .attentionLstm = true}},
      {"attention, speakers, sparse",
       {.attentive = true, .framesPerStep = 3, .speakers = 3, .sparseBlockRows = 8}},
      {"frame upsampling", {.version = "1.10", .framesPerStep = 3, .postnetActivation = 4}},
      {"step upsampling", {.speakingRate = 2.5f, .upsamplesSteps = true, .postnetActivation = 8}},
      {"embeddings, sparse", {.speakers = 3, .emotions = 2, .sparseBlockRows = 4, .features = 20}},
      {"half precision", {.elementSize = 2, .framesPerStep = 1, .positionWidth = 0, .emotions = 2}},
  };
  for (const auto& [name, shape] : kVariants) {
    SCOPED_TRACE(name);
    ExpectSameAsReference(shape);
  }
}

TEST(AcousticModel, ComparesVersionsNumberByNumber) {
  EXPECT_EQ(Version("1.1"), Version("01.1.0.0"));
  EXPECT_GT(Version("1.10"), Version("1.2"));
  EXPECT_LT(Version("1.1.9"), Version("1.2.0"));
}

class Timing : public testing::Test {
 protected:
  // Without seconds the model's own durations hold. The encoder is loaded anew in each call, so a
  // change to the voice has to come before it.
  Encoding Encode(const std::vector<int>& ids, const Floats& seconds, Speaking speaking = {}) {
    return Load<Encoder>(voice.encoder).forward(ids, speaking, seconds);
  }

  nn::NeuralVoice voice = nn::SeededVoice({.framesPerStep = 4, .speakers = 2});
};

TEST_F(Timing, FillsWholeStepsFromTheLastSymbolButOne) {
  // At 100 frames a second these give 250, 0 and 151, together 401. The 3 frames missing to a
  // multiple of four go to the last symbol but one. A single symbol takes them itself: 6 become 8.
  const Encoding encoding = Encode({10, 11, 12}, {2.5f, -1, 1.51f});
  EXPECT_THAT(encoding.durations, ElementsAre(250, 3, 151));
  EXPECT_EQ(encoding.memory.size(), 404u);
  EXPECT_THAT(Encode({10}, {0.0625f}).durations, ElementsAre(8));

  // Counting starts again at 1 for each symbol and stops at 100. A symbol of length 0 gets no
  // place, and the fifth place, past the total of 4, gets 0.
  EXPECT_THAT(calc_positions(Floats{2.5f, 0, 1.5f}, 5), ElementsAre(1, 2, 3, 1, 0));
  EXPECT_EQ(calc_positions(Floats{150}, 150).back(), 100);
}

TEST_F(Timing, StaysFiniteFarFromEveryCentre) {
  nn::SetEvenDurations(voice, 200);
  const Encoding encoding = Encode({10, 11}, {});
  EXPECT_TRUE(
      std::ranges::all_of(encoding.memory.values(), [](float x) { return std::isfinite(x); }));
  // 200 frames at four a step are 50 steps for each of the two symbols.
  EXPECT_EQ(std::ranges::count(encoding.attended, 1), 50);
}

TEST_F(Timing, RefusesIdsAndDurationsThatCannotBe) {
  const auto unknownId = testing::ThrowsMessage<std::runtime_error>(
      testing::StrEq("Embedding input id exceeds maximum"));
  EXPECT_THAT([&] { Encode({-1}, {}); }, unknownId);
  EXPECT_THAT([&] { Encode({36}, {}); }, unknownId);
  EXPECT_THAT([&] { Encode({10}, {}, {.speaker = 2}); }, unknownId);
  // None of these can become a frame count: 1e9 seconds would be 1e11 frames, more than 32 bits
  // hold. A negative length is no error and counts as 0, as in the test of whole steps.
  for (const float seconds : {NAN, INFINITY, 1e9f}) {
    EXPECT_THROW(Encode({10}, {seconds}), std::runtime_error);
  }
}

}  // namespace
}  // namespace zuv::test
