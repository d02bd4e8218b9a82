/*
 * Checks the tables that the vocoder reads instead of computing functions: the built-in float and
 * fixed-point sets, the random sequences, and a set loaded from five files. Lookups are compared
 * with known values or with a plain calculation of the same index, infinite and NaN inputs
 * included. The file test fills its tables with counting numbers, so that a value read back tells
 * the place it came from.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "parametric/vocoder/constant_file.h"
#include "support/folders.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::test {
namespace {

const auto kFloatSet = IVocoderConstant_float::GetVocoderConstant;
const auto kFixedSet = IVocoderConstant_fixed::GetVocoderConstant;

// The getters return pointers, so equality means one shared set. For 22050 at length 512 there is
// no float set, while the fixed-point getter answers that rate with a set for 16000.
TEST(VocoderConstants, SetsAreChosenByRateAndLength) {
  EXPECT_EQ(kFloatSet(24000, 1024), kFloatSet(16000, 1024));
  EXPECT_NE(kFloatSet(24000, 512)->phaseCurves, kFloatSet(16000, 512)->phaseCurves);
  EXPECT_EQ(kFloatSet(22050, 512), nullptr);
  EXPECT_EQ(kFixedSet(22050, 1024), kFixedSet(16000, 512));
  EXPECT_EQ(kFixedSet(24000, 256), kFixedSet(24000, 512));
}

TEST(VocoderConstants, TablesHaveTheirKnownValues) {
  const auto& set = *kFloatSet(16000, 1024);
  EXPECT_NEAR(set.gainRow(40)[3], 0.061, 0.001);
  EXPECT_NEAR(set.gainRow(400)[2], 1.0263, 0.002);
  EXPECT_NEAR(set.lifter[256] * 512, 0.4655, 0.003);
  EXPECT_NEAR(set.phaseSlope[464] / (2 * M_PI * 464 / 1024), 0.5656, 0.001);
  EXPECT_NEAR(set.window[192], 0.5627, 0.003);
  EXPECT_EQ(set.sqrt_pitch(400), 20);
  // The set's sin gives the negated sine, in keeping with its negatedSine table.
  EXPECT_NEAR(set.sin(-100), -std::sin(-100), 0.001);
  // Infinite and NaN inputs must still land on an entry of the table.
  EXPECT_EQ(set.cos(INFINITY), -1);
  EXPECT_EQ(set.exp_ff(NAN), set.exp_ff(-3));

  const auto& fixed = *kFixedSet(16000, 1024);
  EXPECT_EQ(fixed.exp_ff(-800000), 50);
  EXPECT_EQ(fixed.exp_ff(3145728), 166327920);
  EXPECT_EQ(fixed.sqrt_pitch(400), 5242879);
  EXPECT_EQ(fixed.lifter[1], 8388608);
  EXPECT_EQ(fixed.cos(fixed.GetCodebookIndex_SinCos(-1647099)), INT32_MIN);
}

// The index of the angle's fraction of a turn, by truncation; the set's own way has no branch.
TEST(VocoderConstants, CodebookIndexesAreThoseOfTheFractionOfATurn) {
  const auto& set = *kFloatSet(16000, 512);
  const auto size = static_cast<int32_t>(set.negatedSine.size());
  const auto byTruncation = [&](float angle) {
    // The limit of 2^23 turns keeps the cast to int32_t defined, and floats of that size have no
    // fraction left to lose.
    const float turns = ClampNumber(angle * 0.15915494f, -0x1p23f, 0x1p23f);
    const float part = turns - static_cast<float>(static_cast<int32_t>(turns));
    // A quarter turn backwards leaves -0.25, which becomes 0.75 of the table.
    const auto index = static_cast<int32_t>((part < 0 ? part + 1 : part) * size);
    // For -1e-30 the sum part + 1 rounds to 1 and the index comes out as size, one past the end,
    // so it wraps to 0.
    return index < size ? index : 0;
  };
  for (const float angle : {0.0f, -0.0f, -1e-30f, 1e-30f, -6.2831855f, 6.2831855f, -3.1415927f,
                            1e30f, -1e30f, INFINITY, -INFINITY, NAN}) {
    EXPECT_EQ(set.GetCodebookIndex_SinCos(angle), byTruncation(angle)) << angle;
  }
  // A spread of about a million bit patterns, of every sign and exponent.
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 4099) {
    const auto angle = std::bit_cast<float>(static_cast<uint32_t>(bits));
    ASSERT_EQ(set.GetCodebookIndex_SinCos(angle), byTruncation(angle)) << angle;
  }
}

TEST(VocoderConstants, RandomSequencesAreLivelyAndCycle) {
  RandomSequences random(*kFloatSet(16000, 512));
  for (int i = 0; i < 10240; ++i) random.gaussian_rand();
  EXPECT_EQ(random.gaussian_rand(), 1.7471114f);

  // Drawn many at a time, across the end of the sequence, the numbers are the same.
  RandomSequences oneByOne(*kFloatSet(16000, 512));
  // Rewinds to the start, level with the fresh oneByOne.
  random.initialize();
  std::vector<float> many(15000);
  // The batch of 7000 covers draws 5000 to 11999 and so passes the 10240 drawn above. The empty
  // batch must use up no number.
  for (const size_t count : {5000, 0, 7000, 3000}) {
    random.gaussian_rand(std::span(many).first(count));
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(many[i], oneByOne.gaussian_rand()) << i;
  }

  const float* first = random.mmz();
  double power = 0;
  for (int i = 1; i < 32; ++i) power += std::pow(random.mmz()[160], 2);
  EXPECT_NEAR(std::sqrt(power / 31), 0.6, 0.25);
  // This is the 33rd call, so the 32 sequences are handed out in turn and then start over.
  EXPECT_EQ(random.mmz(), first);
  EXPECT_EQ(first[100], 0);
  EXPECT_NEAR(first[256], -M_PI, 1e-5);
}

TEST(VocoderConstants, AreReadFromWholeFilesOnly) {
  using voicekit::ByteWriter;
  const auto ramp = [](size_t count) {
    std::vector<float> values;
    while (values.size() < count) values.push_back(values.size() + 1);
    return values;
  };
  // The second file covers pitches 2 and 3 with two gains each, so gainRow(3)[0] is its third
  // number, 3. The third file holds four tables of 8 values, so the window, which comes last,
  // starts at 25.
  const std::vector<Bytes> files = {
      ByteWriter().i32(2).table(ramp(2)).i32(1).f32(6).take(),
      ByteWriter().i32(2).i32(3).i32(2).table(ramp(4)).take(),
      ByteWriter().i32(1).table(ramp(4 * 8)).take(),
      ByteWriter()
          .i32(4)
          .table(ramp(8))
          .f32(0)
          .f32(1)
          .i32(2)
          .table(ramp(2))
          .f32(40)
          .f32(42)
          .i32(2)
          .table(ramp(4))
          .f32(-3)
          .f32(0)
          .i32(1)
          .table(ramp(3))
          .take(),
      ByteWriter().i32(2).table(ramp(2)).take(),
  };
  CVocoderConstant_File set;
  _TypeCtrlParam control;
  const auto load = [&](size_t shortened) {
    TempFolder folder;
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) {
      // The comparison takes one byte off the file numbered shortened. Passing files.size()
      // matches none and leaves them all whole.
      const auto bytes = ByteSpan(files[i]).first(files[i].size() - (i == shortened));
      paths.push_back(folder.write(std::to_string(i), bytes));
    }
    return set.Load(control, 8, paths[0].c_str(), paths[1].c_str(), paths[2].c_str(),
                    paths[3].c_str(), paths[4].c_str());
  };
  ASSERT_TRUE(load(files.size()));
  for (size_t i = 0; i < files.size(); ++i) EXPECT_FALSE(load(i)) << i;
  // Read after the five failed loads, which must therefore leave the set and the control usable.
  EXPECT_EQ(control.spectrumOffsets.valuesQ18[1], 2 << 18);
  EXPECT_EQ(control.bandOffsets.values[0], 6);
  EXPECT_EQ(set.gainRow(3)[0], 3);
  EXPECT_EQ(set.window[0], 25);
  EXPECT_EQ(set.sin(2), 6);
  EXPECT_EQ(set.sqrt_pitch(41), 3);
  EXPECT_EQ(set.GetMaximumPitch(), 42);
  EXPECT_EQ(set.exp_ff(99), 3);
}

}  // namespace
}  // namespace zuv::test
