/*
 * Drives a tiny voice from labels to parameter trajectories. Labels are cut into chunks of states
 * with a length in frames; the distributions of those states are then solved into smooth spectrum
 * and pitch curves. The first tests check chunking, lengths and patched sounds, the later ones
 * voicing, smoothing and variance scaling. Expected values follow from the few constants of the
 * tiny model or, for the solver, from a slow dense solution.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "parametric/generation/parameter_stream.h"
#include "parametric/loaded_model.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using Frames = std::vector<size_t>;

// The tiny voice, or a variant of it, up to its trajectories.
struct Generator : ModelOnDisk {
  // The base class puts the model and the voice settings on disk. The pause switch is set before
  // the states are told of the model.
  explicit Generator(const voicekit::AcousticModel& source = TinyModel(),
                     const voicekit::VoiceConfig& voice = TinyConfig(), bool pauseSwitch = true)
      : ModelOnDisk(voicekit::WriteModel(source), voice) {
    EXPECT_EQ(model.Load(), kResultOk);
    config.controlsSilence = pauseSwitch;
    states.OnModelLoaded(model, config);
    parameters.OnModelLoaded(model, voice.control.threshold);
  }

  // Starts a new text. States that were not finalized refuse to initialize again, so the old text
  // is cleared first.
  void Start(std::vector<std::string> phones, bool first = false,
             std::optional<VowelControl> control = {}) {
    labels.Finalize();
    states.Finalize();
    for (const auto& phone : phones) {
      // Phones other than the pause share one number; they differ by the label's text.
      const uint16_t id = phone == "pau" ? 1 : 100;
      labels.Add(LabelOf(phone), LabelPhone{.id = id, .vowelControl = control});
    }
    EXPECT_EQ(states.Initialize(phones.size(), first), kResultOk);
  }

  // The frames of each label of each chunk.
  std::vector<Frames> Chunks(float speed = 1) {
    std::vector<Frames> chunks;
    // A result other than kResultOk ends the loop, be it the end of the text or an error, and the
    // last chunk stays readable in states.
    while (states.STEP(labels, speed) == kResultOk) {
      chunks.emplace_back();
      for (const auto& label : states.chunk().labels) chunks.back().push_back(label.frames);
    }
    return chunks;
  }

  // Makes the trajectories of the first chunk. The result refers to the generator's own
  // parameters, so the next call changes what an earlier reference shows; some tests rely on this.
  const SpeechParameters& Generate(std::vector<std::string> phones,
                                   GlobalVarianceWeights weights = {}, bool generatesF0 = true) {
    Start(phones);
    EXPECT_EQ(states.STEP(labels, 1), kResultOk);
    EXPECT_EQ(parameters.Initialize(states.chunk(), generatesF0, weights), kResultOk);
    return parameters.speech();
  }

  CLabel labels;
  CSstream states;
  CPstream parameters;
};

template <typename Change>
voicekit::AcousticModel TinyModelWith(_etypeMODEL stream, TinySound sound, Change change) {
  auto model = TinyModel();
  // Sounds count from 1 and the distributions from 0. The change is made in each tree of the
  // stream.
  for (auto& tree : model.streams[stream]) change(tree.pdfs[sound - 1]);
  return model;
}

// Inner states are 3.6 frames, rounded to 4, 3, 4, 3, 4; halved they make 8.
TEST(States, ChunksRunFromTheMiddleOfOnePauseToTheNext) {
  Generator voice;
  voice.Start({"pau", "aa", "pau", "s", "s", "pau"}, true);
  EXPECT_THAT(voice.Chunks(),
              ElementsAre(Frames{5}, Frames{8, 18, 8}, Frames{8, 18, 18, 0}, Frames{8}));
  // The middle pause is shared by two chunks: half of 4, 3, 4, 3, 4, rounded down, is 2 + 1 + 2 +
  // 1 + 2 = 8, and the two halves make 16.
  EXPECT_EQ(voice.labels.items()[2].frames, 16u);
  // Refused because the states were not finalized; a single label is otherwise accepted.
  EXPECT_EQ(voice.states.Initialize(1, false), 1400u);

  voice.Start({"pau", "aa", "s", "pau"});
  EXPECT_THAT(voice.Chunks()[0], ElementsAre(4 + (10 + 30) / 2)) << "both pauses lead";

  Generator unswitched(TinyModel(), TinyConfig(), false);
  unswitched.Start({"s", "aa", "s"}, true);
  EXPECT_THAT(unswitched.Chunks(), ElementsAre(Frames{8 + 10, 18, 12 + 30}));
}

TEST(States, SpeedAndVowelControlChangeLengths) {
  Generator voice;
  const auto vowelFrames = [&](float speed, std::optional<VowelControl> control) {
    voice.Start({"s", "aa", "s"}, true, control);
    return voice.Chunks(speed).at(0).at(1);
  };
  // The speed multiplies the lengths, and at speeds other than 1 the states round by themselves:
  // 3.6 * 0.99 = 3.56 gives 4 frames, times five states 20. In the same way 0.5 gives 5 * 2 and
  // 1.5 gives 5 * 5.
  EXPECT_EQ(vowelFrames(0.99f, {}), 20u);
  EXPECT_EQ(vowelFrames(0.5f, {}), 10u);
  EXPECT_EQ(vowelFrames(1.5f, {}), 25u);
  // A state keeps at least one frame, so five states never fall below 5, even when the speed is
  // not a number.
  EXPECT_EQ(vowelFrames(0.01f, {}), 5u);
  EXPECT_EQ(vowelFrames(NAN, {}), 5u);
  EXPECT_EQ(vowelFrames(1.5f, VowelControl{1, 0}), 30u);
  EXPECT_EQ(vowelFrames(1.5f, VowelControl{0, 1}), 35u);
  // With five states to a phone, state 7 is the middle one of the vowel, the second phone.
  EXPECT_EQ(voice.states.chunk().states[7].pdf(kSpectrumStream).firstMeanFactor, 0.85f);

  voice.Start({"s", "aa", "s"});
  // A length beyond reason is reported as an error.
  EXPECT_EQ(voice.states.STEP(voice.labels, 1e30f), 1402u);
}

TEST(States, SoundPatchRecordsReplaceTheTrees) {
  auto model = TinyModel();
  model.streams[kAperiodicityStream].assign(
      5, {{{0, 0, 1, 1}}, model.streams[kAperiodicityStream][0].pdfs});
  voicekit::ByteWriter records;
  for (const auto& [name, pdf] : {std::pair("x^x-f+", 2), {"x^x-k+", 9}, {"x^x-t+", 1}}) {
    // A record takes 11 * 4 + 5 * 4 + 8 = 72 bytes, which extraItemSize below must match, as
    // extraItemCount must match the three records.
    records.table(std::vector(11, pdf)).table(std::vector(5, 1)).paddedText(name, 8);
  }
  auto config = TinyConfig();
  config.extraData = records.take();
  config.control.hasExtraData = 1;
  config.control.extraItemCount = 3;
  config.control.extraItemSize = 72;
  Generator voice(model, config);
  voice.Start({"f", "k", "s", "t"});
  voice.Chunks();
  std::vector<size_t> lastStates;
  // Picks the fifth and last state of the four phones: 4, 9, 14 and 19.
  for (size_t i = 4; i < 20; i += 5) {
    lastStates.push_back(voice.states.chunk().states[i].pdf(kSpectrumStream).index);
  }
  // Numbers in records count from 1: in the last state "t" with 1 gives index 12 and "f" with 2
  // gives 13. The 9 of "k" ends at 14, the same index that "s" gets without a record.
  EXPECT_THAT(lastStates, ElementsAre(13, 14, 14, 12));
  EXPECT_EQ(voice.states.chunk().states[0].sound, _etypeVOICE::Unvoiced);
}

// Builds the normal equations row by row of W and eliminates.
std::vector<double> DenseSolve(const std::vector<Pdf>& pdfs, size_t order, size_t m) {
  constexpr double kWindows[3][3] = {{0, 1, 0}, {-0.5, 0, 0.5}, {1, -2, 1}};
  const size_t n = pdfs.size();
  // The extra last column holds the right-hand side.
  std::vector system(n, std::vector<double>(n + 1));
  for (size_t row = 0; row < 3 * n; ++row) {
    const size_t t = row / 3;
    std::vector<double> w(n + 1);
    for (size_t i = 0; i < 3; ++i) {
      // For the first frame t + i - 1 wraps to a huge number, so one test cuts the windows at both
      // ends.
      if (t + i - 1 < n) w[t + i - 1] = kWindows[row % 3][i];
    }
    // Values come first, then first differences, then second ones, with order entries apiece. With
    // the mean in column n, the sum below fills the right-hand side too.
    w[n] = pdfs[t].mean[row % 3 * order + m];
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j <= n; ++j)
        system[i][j] += w[i] * pdfs[t].second[row % 3 * order + m] * w[j];
    }
  }
  // No row swaps are needed while the precisions are positive, as the matrix is then positive
  // definite. With zero precisions the pivots are 0 and the result is meaningless.
  for (size_t i = 0; i < n; ++i) {
    for (size_t r = 0; r < n; ++r) {
      const double factor = r == i ? 0 : system[r][i] / system[i][i];
      for (size_t j = 0; j <= n; ++j) system[r][j] -= factor * system[i][j];
    }
  }
  std::vector<double> solution;
  for (size_t i = 0; i < n; ++i) solution.push_back(system[i][n] / system[i][i]);
  return solution;
}

// Orders of one vector, of four and of neither take different paths.
TEST(Trajectories, AgreeWithADenseSolve) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> uniform(0.2f, 5);
  for (const auto& [order, frames] :
       {std::pair<size_t, size_t>{25, 1}, {25, 2}, {25, 3}, {25, 40}, {3, 40}, {40, 40}}) {
    // This dimension gets a precision of 0 in all windows, so its equations have no solution; the
    // solver must then return the plain means.
    const size_t singular = order / 3;
    std::vector<Pdf> pdfs(frames);
    std::vector<const Pdf*> pointers;
    for (Pdf& pdf : pdfs) {
      for (float& mean : pdf.mean) mean = uniform(random) - 2;
      for (float& precision : pdf.second) precision = uniform(random);
      for (size_t w = 0; w < 3; ++w) pdf.second[w * order + singular] = 0;
      pointers.push_back(&pdf);
    }
    // One row more than there are frames: the solver is told to start at row 1, which the
    // comparison below allows for.
    Trajectory trajectory(frames + 1, order);
    TrajectorySolver().Solve(pointers, trajectory, 1);
    for (size_t m = 0; m < order; ++m) {
      const auto dense = DenseSolve(pdfs, order, m);
      for (size_t t = 0; t < frames; ++t) {
        ASSERT_NEAR(trajectory[t + 1][m], m == singular ? pdfs[t].mean[m] : dense[t], 1e-4);
      }
    }
  }
}

TEST(Trajectories, VoicedRunsFollowTheirOwnPitchAndEndsAreSilent) {
  Generator voice;
  const SpeechParameters& speech = voice.Generate({"s", "aa", "s", "aa"});
  // The first consonant's length is also the frame where the vowel starts.
  const size_t vowel = voice.states.chunk().labels[0].frames;
  for (size_t t = 0; t < vowel + 36; ++t) {
    // The frames checked cover consonant, vowel and consonant; just the 18 of the vowel are
    // voiced, and the others have a pitch value of 0.
    ASSERT_EQ(speech.voiced[t], t >= vowel && t < vowel + 18) << t;
    ASSERT_NEAR(speech.logF0[t][0], speech.voiced[t] ? std::log(kTinyVoiceF0) : 0, 1e-3) << t;
  }
  EXPECT_NEAR(speech.spectrum[10][0], 0, 0.01);
  EXPECT_NEAR(speech.spectrum[vowel + 9][0], 6.5, 0.01);

  voice.Generate({"s", "aa", "s"}, {}, false);
  // Without pitch generation the voicing is still decided, but the pitch stays 0.
  EXPECT_TRUE(speech.voiced[vowel]);
  EXPECT_EQ(speech.logF0[vowel][0], 0);
}

TEST(Trajectories, ThePhonesClassOverrulesItsVoicingWeight) {
  const auto isVoiced = [](const char* phone, float weight, float threshold) {
    auto config = TinyConfig();
    config.control.threshold = threshold;
    // The weight is set on the distributions of the hiss, which the phones tested here use.
    const auto setWeight = [&](auto& pdf) { pdf.voicingWeight = weight; };
    Generator voice(TinyModelWith(kLogF0Stream, kTinyHiss, setWeight), config);
    return bool{voice.Generate({phone}).voiced[0]};
  };
  // "m" simply compares weight and threshold. "l" is voiced with 0.4 against 0.5, but not against
  // 0.95 nor with the odd weight 1.5. "s" stays unvoiced with 0.8 against 0.5 and is voiced once
  // the threshold falls to 0.25.
  EXPECT_TRUE(isVoiced("l", 0.4f, 0.5f));
  EXPECT_FALSE(isVoiced("l", 0.4f, 0.95f));
  EXPECT_FALSE(isVoiced("l", 1.5f, 0.5f));
  EXPECT_FALSE(isVoiced("s", 0.8f, 0.5f));
  EXPECT_TRUE(isVoiced("s", 0.8f, 0.25f));
  EXPECT_TRUE(isVoiced("m", 0.8f, 0.5f));
  EXPECT_FALSE(isVoiced("m", 0.4f, 0.5f));
}

// The mean of the squares less the square of the mean, over the frames of dimension m.
double Variance(const Trajectory& trajectory, size_t m) {
  double sum = 0;
  double squares = 0;
  for (size_t t = 0; t < trajectory.frames(); ++t) {
    sum += trajectory[t][m];
    squares += trajectory[t][m] * trajectory[t][m];
  }
  return squares / trajectory.frames() - std::pow(sum / trajectory.frames(), 2);
}

TEST(Trajectories, GlobalVarianceScalesWhatVaries) {
  // Gives the hiss a pitch of its own, so that "l" and the vowel form two levels and the pitch has
  // a variance to scale.
  auto model = TinyModelWith(kLogF0Stream, kTinyHiss, [](auto& pdf) { pdf.means[0] = 4.5f; });
  model.globalVariances = {std::vector(25, 4.0f), {1}, std::vector(5, 1.0f)};
  Generator voice(model);
  const double plain = Variance(voice.Generate({"s", "aa", "l", "s"}).spectrum, 1);
  const SpeechParameters& speech = voice.Generate({"s", "aa", "l", "s"}, {0.5f, 1, 0});
  // A weight of 0.5 goes halfway from the curve's own deviation to the stored one, sqrt(4) = 2.
  EXPECT_NEAR(std::sqrt(Variance(speech.spectrum, 1)), (std::sqrt(plain) + 2) / 2, 1e-3);
  EXPECT_EQ(speech.spectrum[5][9], 0) << "a flat dimension stays";
  const size_t vowel = voice.states.chunk().labels[0].frames;
  // Unvoiced frames keep exactly 0; scaling them too would move them.
  EXPECT_EQ(speech.logF0[vowel - 1][0], 0);
  EXPECT_FLOAT_EQ(speech.logF0[vowel + 5][0], 5.55f);

  voice.Generate({"s", "aa", "s"}, {0, 1, 0});
  // The vowel is now the one voiced sound, so its pitch has no spread to stretch even at full
  // weight.
  EXPECT_NEAR(speech.logF0[vowel + 5][0], std::log(kTinyVoiceF0), 1e-3) << "a level pitch stays";
}

}  // namespace
}  // namespace zuv::test
