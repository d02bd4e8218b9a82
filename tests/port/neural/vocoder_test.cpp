/*
 * Compares the vocoder with the plain reference built from the same seeded weights, and tests its
 * controls, speakers and handling of silence. For each variant, both take the same frames; their
 * conditions are compared after each one, then the first samples, and at last the distributions
 * for random histories. One test needs no reference: it measures the spectrum of noise that the
 * cepstrum has shaped. Setting the controls comes before init, and init before the first frame.
 */
#include "port/neural/lpcnet/vocoder.h"

#include <gtest/gtest.h>

#include "port/neural/reference_vocoder.h"
#include "support/audio_measures.h"
#include "voicekit/neural/dice.h"

namespace zuv::test {
namespace {

using namespace neural;
using namespace neural::lpcnet;
namespace nn = voicekit::nn;
using reference::Distance;
using reference::Widen;

constexpr double kTolerance = 1e-4;

// Takes a copy, so the caller's model keeps its own setting. The tone remover has to be off
// because the reference has none and the samples could not be compared.
std::unique_ptr<LPCNetModel> Load(nn::VocoderModel model) {
  model.set(Tag::ToneRemover, 0);
  return lpcnet_model_load(nn::WriteVocoder(model));
}

// The reference is passed by value, so its state advances only here. Its sample state must still
// be as at the start, like that of the new network, because both carry their state from step to
// step.
void ExpectSameDistributions(const LPCNetModel& model, const FrameConditions& conditions,
                             reference::Vocoder plain, int speaker) {
  SampleNetwork network(model);
  std::mt19937 generator;
  // With 0 bits the remainder is taken by 1, so the class is 0; with 10 bits it is 0 to 1023.
  const auto anyClass = [&](int bits) { return static_cast<int>(generator() % (1u << bits)); };
  for (int step = 0; step < 20; ++step) {
    std::vector<SampleClasses> classes;
    reference::Vocoder::History history;
    while (history.size() < model.bunchSize) {
      const int bits = model.embeddingBits;
      history.push_back({anyClass(bits), anyClass(bits), anyClass(bits)});
      classes.push_back({history.back()[0], history.back()[1], history.back()[2]});
    }
    network.run_sample_network(conditions, classes, speaker);
    plain.bunch(history);
    std::vector<int> earlier;
    for (size_t slot = 0; slot < model.bunchSize; ++slot) {
      // Later samples of a bunch depend on the excitations before them, so both sides are told the
      // same random one. The first slot has none before it.
      if (slot > 0) network.advanceTo(slot, earlier.emplace_back(anyClass(model.bits)));
      const In out = model.samplesLogistic() ? network.logistic(slot) : network.highBitLogits(slot);
      ASSERT_LT(Distance(out, plain.head(earlier)), kTolerance);
      if (model.lowBits == 0) continue;
      // The low bits depend on the high bits already chosen, so both sides are given the same
      // value, 3.
      ASSERT_LT(Distance(network.lowBitLogits(slot, 3), plain.lowBitHead(earlier, 3)), kTolerance);
    }
  }
}

void ExpectSameAsReference(const nn::VocoderShape& shape) {
  constexpr int kSpeaker = 1;
  constexpr float kSemitones = 2.3f;
  const nn::VocoderModel source = nn::SeededVocoder(shape);
  const auto model = Load(source);
  ASSERT_TRUE(model);
  LPCNetState vocoder(*model);
  vocoder.set_lpcnet_spk_id(kSpeaker);
  vocoder.set_lpcnet_pitch_semitone(kSemitones);
  vocoder.init();
  // The reference keeps references to the model and the shape, so both must outlive it and its
  // copies.
  reference::Vocoder plain(source, shape, kSpeaker, kSemitones);
  // The reference must have taken as many silent frames as the vocoder did in init, or the
  // conditions would not match: 4 for the plain shape, 4 + 8 + 4 = 16 with highways and enhancer.
  const int warmUp = 4 + (shape.highwayMode ? 8 : 0) + (shape.enhancer ? 4 : 0);
  for (int frame = 0; frame < warmUp; ++frame) plain.frame(Widen(model->silenceFrame()));

  nn::Dice dice(7);
  bool started = false;
  for (int frame = 0; frame < 8; ++frame) {
    nn::Values features = dice.values(model->inputFeatures(), 0.6f);
    // A first feature of -6 counts as leading silence, for which the vocoder may return no
    // samples. Its conditions are compared for these frames all the same.
    features[0] = frame < 3 && !shape.enhancer ? -6 : 0;
    features.end()[-2] *= 4;
    features.back() = 0.7f;
    const std::span<const int16_t> samples = vocoder.synthesize(features);
    plain.frame(Widen(features));
    ASSERT_LT(Distance(vocoder.conditions().gruA, plain.conditionA), kTolerance);
    ASSERT_LT(Distance(vocoder.conditions().gruB, plain.conditionB), kTolerance);
    ASSERT_LT(Distance(vocoder.conditions().lpc, plain.lpc), 10 * kTolerance);
    if (started || samples.empty()) continue;
    // Free running, the two drift apart in the end, but not within so few samples.
    started = true;
    // A copy speaks, because speaking moves on the sample state and the random seed, and the
    // reference is still needed unspoken for the distributions.
    const reference::Vector first = reference::Vocoder(plain).speak(24);
    EXPECT_LT(Distance(nn::Values(&samples[0], &samples[first.size()]), first), 3);
    EXPECT_GT(Rms(samples), 30);
  }
  // Without this, a vocoder that returned no samples at all would pass.
  EXPECT_TRUE(started);
  ExpectSameDistributions(*model, vocoder.conditions(), plain, kSpeaker);
}

TEST(Vocoder, ComputesWhatThePlainReferenceDoesInEveryVariant) {
  const std::pair<const char*, nn::VocoderShape> kVariants[] = {
      {"plain", {}},
      {"16 kHz, joined input", {.sampleRate = 16000, .joinedGruInput = true, .sparseBlockRows = 8}},
      {"dual rate", {.sampleRate = 16000, .dualRate = true, .speakers = 2, .coarsePitch = true}},
      {"bunches, bit split", {.bunch = 4, .bits = 10, .lowBits = 4, .reducedEmbeddings = true}},
      {"no sample embeddings", {.embeddingBits = 0, .betweenGrus = true}},
      {"all highways, enhancer", {.highwayMode = 2, .enhancer = true, .coarsePitch = true}},
      {"logistic 0", {.variant = 0, .logistic = true}},
      {"logistic 1, cooled", {.variant = 1, .logistic = true, .bunch = 3, .highwayMode = 3}},
      {"logistic 2", {.variant = 2, .logistic = true, .bunch = 2, .enhancer = true}},
      {"logistic 3", {.variant = 3, .logistic = true, .speakers = 3, .betweenGrus = true}},
  };
  for (const auto& [name, shape] : kVariants) {
    SCOPED_TRACE(name);
    ExpectSameAsReference(shape);
  }
}

TEST(Vocoder, ShapesConstantNoiseByTheCepstrum) {
  nn::VocoderModel source = nn::SeededVocoder({.variant = 0, .logistic = true});
  // With these factors at 0 the logistic no longer follows the network's state, so the excitation
  // is noise of constant shape, and the spectrum comes from the prediction and the de-emphasis.
  std::ranges::fill(source.layers["dual_fc_0_0"].factors, 0.0f);
  const auto model = Load(source);
  LPCNetState vocoder(*model);
  vocoder.init();
  // Over the 20 bands, the logarithm of the energy is a cosine that swings by 1 either way.
  std::array<float, 22> features{};
  features[0] = 8;
  // In an orthonormal cosine transform over 20 bands this coefficient is scaled by sqrt(2 / 20),
  // and sqrt(10) times that is 1. The 8 above raises all bands alike and so drops out of the
  // comparison.
  features[2] = std::sqrt(10.0f);
  std::vector<int16_t> noise;
  for (int frame = 0; frame < 150; ++frame) {
    const auto samples = vocoder.synthesize(features);
    noise.insert(noise.end(), samples.begin(), samples.end());
  }

  // What is heard less what is expected, in dB, at the centre of a band with that compensation.
  const auto excess = [&](int band, double hz, double compensation) {
    // The power gain of the filter 1 / (1 - 0.85 / z), where 1.7 is 2 * 0.85.
    const double deemphasis = 1 / (1 + 0.85 * 0.85 - 1.7 * std::cos(2 * M_PI * hz / 24000));
    return BandLevelDb(noise, 24000, hz - 100, hz + 100) -
           10 * (std::cos((band + 0.5) * M_PI / 10) + std::log10(compensation * deemphasis));
  };
  // The absolute level is not predicted, so the band at 600 Hz sets it and the others must agree
  // within 2 dB. There the cosine is cos(0.35 pi) = 0.45, or 4.5 dB; at 2400 Hz it is -0.99, or
  // -9.9 dB.
  const double level = excess(3, 600, 1);
  EXPECT_NEAR(excess(6, 1200, 1), level, 2);
  EXPECT_NEAR(excess(10, 2400, 0.5), level, 2);
  EXPECT_NEAR(excess(14, 4800, 0.25), level, 2);
  EXPECT_NEAR(excess(18, 9600, 0.1), level, 2);
}

TEST(Vocoder, ClipsItsControlsAndSaysSo) {
  const auto model = Load(nn::SeededVocoder({.bunch = 7}));
  LPCNetState vocoder(*model);
  // A frame of 240 samples is cut to whole bunches: 34 * 7 = 238.
  EXPECT_EQ(vocoder.frameSize(), 238u);
  testing::internal::CaptureStdout();
  EXPECT_EQ(vocoder.set_lpcnet_rate(10), Clipping::Raised);
  EXPECT_EQ(vocoder.set_lpcnet_pitch_rate(200), Clipping::Lowered);
  EXPECT_EQ(vocoder.set_lpcnet_volume(-5), Clipping::Raised);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "speaking rate(10.000) is out of range [20.0, 500.0]. it is clipped to 20.0.\n"
            "pitch_rate(200.000) is out of range [56.1, 178.2]. it is clipped to 178.2.\n"
            "volume gain(-5.000) is out of range [0.0, 1000.0]. it is clipped to 0.0.\n");
  vocoder.init();
  const auto samples = vocoder.synthesize(Floats(22));
  // At the clipped rate of 20 a frame lasts 100 / 20 = 5 times as long, 1200 samples, of which 171
  // whole bunches of 7 make 1197. The volume of 0 silences them.
  EXPECT_EQ(samples.size(), 1197u);
  EXPECT_EQ(Peak(samples), 0);
}

TEST(Vocoder, ChoosesAmongItsSpeakers) {
  nn::VocoderModel source = nn::SeededVocoder({.speakers = 4});
  EXPECT_EQ(LPCNetState(*Load(nn::SeededVocoder())).set_lpcnet_spk_id(0),
            SpeakerChoice::NoSpeakers);
  // With 4 speakers the highest index is 3. Each loaded model is a temporary that lives to the end
  // of the statement, long enough for the state that uses it.
  EXPECT_EQ(LPCNetState(*Load(source)).set_lpcnet_spk_id(4), SpeakerChoice::OutOfRange);
  EXPECT_EQ(LPCNetState(*Load(source)).set_lpcnet_spk_id(3), SpeakerChoice::Made);
  source.set(Tag::FixedSpeaker, 2);
  EXPECT_EQ(LPCNetState(*Load(source)).set_lpcnet_spk_id(3), SpeakerChoice::Fixed);
}

TEST(Vocoder, SkipsLeadingSilenceAndSurvivesWildFeatures) {
  const auto model = lpcnet_model_load(nn::WriteVocoder(nn::SeededVocoder()));
  LPCNetState vocoder(*model);
  vocoder.init();
  EXPECT_TRUE(vocoder.synthesize(Floats(22, -5.6f)).empty());
  // Once a frame has been spoken, even -20 is no longer skipped as silence, and each frame gives
  // its 240 samples, also for huge values and NaN.
  for (const float value : {0.0f, -20.0f, 1e30f, NAN, 0.0f, 0.0f}) {
    const auto samples = vocoder.synthesize(Floats(22, value));
    ASSERT_EQ(samples.size(), 240u);
    EXPECT_GT(std::ranges::min(samples), INT16_MIN);
  }
  // A new init has to clear what the wild frames left in the state, so that ordinary features are
  // heard again.
  vocoder.init();
  EXPECT_GT(Rms(vocoder.synthesize(Floats(22))), 30);
}

}  // namespace
}  // namespace zuv::test
