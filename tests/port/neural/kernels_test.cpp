/*
 * Checks the arithmetic under the neural layers in two ways. `BothAgree` runs a kernel from the
 * plain set and from the chosen set on equal copies of the same start values and demands the same
 * bits. Its result then mostly goes to a comparison with slower reference formulas on widened
 * numbers, within a tolerance. Inputs come from dice with a fixed seed, so a failure repeats. The
 * last two tests leave the kernels and check how a linear layer is read from a record and how
 * activations treat extremes.
 */
#include "port/neural/layers/kernels.h"

#include <gtest/gtest.h>

#include "port/neural/layers/feed_forward.h"
#include "port/neural/reference_math.h"
#include "voicekit/neural/dice.h"

namespace zuv::test {
namespace {

using namespace neural;
namespace nn = voicekit::nn;

// Gives the values as bytes, both to build the tables that matrices read and to compare results
// bit by bit.
template <typename Range>
Bytes Stored(const Range& values) {
  return voicekit::ByteWriter().table(values).take();
}

// Runs a kernel of the plain and of the chosen set on `values`, and returns what both must give.
template <typename Call>
nn::Values BothAgree(const nn::Values& values, const Call& call) {
  // Kernels write in place and some add to what is there, so each set needs its own copy of the
  // start values.
  nn::Values plain = values, chosen = values;
  call(kPlainKernels, Out(plain));
  call(kernels(), Out(chosen));
  // Comparing bytes and not floats lets equal NaNs pass and tells -0 from 0, which `==` would do
  // the other way round.
  EXPECT_EQ(Stored(plain), Stored(chosen));
  return plain;
}

// Both kernels add the product to what `y` holds, so the reference is the grid times `x` plus the
// old `y`. A kernel that overwrote its output would fail here.
void ExpectBothMultiply(nn::Dice& dice, size_t rows, size_t columns) {
  SCOPED_TRACE(testing::Message() << rows << " by " << columns);
  const nn::Grid grid = dice.matrix(rows, columns);
  const Matrix matrix({Stored(grid.values), 4}, rows, grid.columns, Matrix::Stored::RowByRow);
  const nn::Values x = dice.values(grid.columns, 77.7f), y = dice.values(rows);
  for (const auto kernel : {&Kernels::gemm8, &Kernels::gemm_t}) {
    const auto product =
        BothAgree(y, [&](const Kernels& k, Out out) { (k.*kernel)(out.data(), matrix, x.data()); });
    EXPECT_LT(reference::Distance(product, reference::Affine(grid, reference::Widen(x), y)), 1e-3);
  }
}

TEST(Kernels, MultiplyMatricesOfEveryHeightToTheSameBits) {
  nn::Dice dice(1);
  // Every height from 1 to 139 leaves every possible remainder after blocks of 8, 16 or 32 rows,
  // while the width runs through 1 to 23.
  for (size_t rows = 1; rows < 140; ++rows) ExpectBothMultiply(dice, rows, 1 + rows % 23);
  // Matrices too large for the caches take another road; the last band is a short one.
  for (const size_t rows : {2050, 4099}) ExpectBothMultiply(dice, rows, 131);
}

TEST(Kernels, MultiplySparseBlocksOfAnyHeightToTheSameBits) {
  nn::Dice dice(2);
  // 96 rows divide evenly by each of these block heights, for example into 4 blocks of 24.
  for (const size_t blockRows : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(blockRows);
    nn::Grid grid = dice.matrix(96, 9);
    // The grid is thinned before it is packed, so the reference multiplies the same zeros that the
    // sparse form leaves out.
    dice.thinOut(grid, blockRows, 0.2f);
    const nn::SparseBlocks blocks(grid, blockRows);
    const SparseMatrix matrix(Table<int32_t>(Stored(blocks.index)), {Stored(blocks.weights), 4}, 96,
                              9, blockRows);
    const nn::Values x = dice.values(9, 77.7f), y = dice.values(96);
    const auto product = BothAgree(
        y, [&](const Kernels& k, Out out) { k.calc_sparse(out.data(), matrix, x.data()); });
    EXPECT_LT(reference::Distance(product, reference::Affine(grid, reference::Widen(x), y)), 1e-3);
  }
}

TEST(Kernels, AddSparseBlocksToADiagonalToTheSameBits) {
  nn::Dice dice(6);
  for (const auto& [blockRows, columns] :
       {std::pair<size_t, size_t>{8, 32}, {16, 32}, {32, 32}, {8, 24}, {4, 12}}) {
    SCOPED_TRACE(testing::Message() << blockRows << " by " << columns);
    // Three square parts are stacked, so the diagonal runs on through all three and meets `x` once
    // in each. That is why `x` is tiled three times below.
    const size_t rows = 3 * columns;
    nn::Grid grid = dice.matrix(rows, columns);
    dice.thinOut(grid, blockRows, 0.2f);
    const nn::SparseBlocks blocks(grid, blockRows);
    const SparseMatrix matrix(Table<int32_t>(Stored(blocks.index)), {Stored(blocks.weights), 4},
                              rows, columns, blockRows);
    const nn::Values x = dice.values(columns, 1), bias = dice.values(rows);
    const nn::Values diagonal = dice.values(rows);
    // The random start values do not appear in the expected sum, so this kernel must overwrite its
    // output, unlike the multiplying ones.
    const auto sums = BothAgree(dice.values(rows), [&](const Kernels& k, Out out) {
      k.sparseRecurrent(out, matrix, bias.data(), diagonal.data(), x);
    });
    const reference::Vector wide = reference::Widen(x),
                            tiled = reference::Joined({wide, wide, wide});
    EXPECT_LT(reference::Distance(
                  sums, reference::Plus(reference::Affine(grid, wide, bias),
                                        reference::Times(reference::Widen(diagonal), tiled))),
              1e-4);
  }
}

TEST(Kernels, GiveTheSameBitsElementByElement) {
  nn::Dice dice(3);
  // 2003 is 8 times 250 plus 3, so a loop over whole vectors leaves a rest to handle.
  nn::Values x = dice.values(2003, 12);
  const nn::Values a = dice.values(x.size(), 9), b = dice.values(x.size(), 9);
  BothAgree(x, [&](const Kernels& k, Out out) { k.vecadd(out, a.data()); });
  BothAgree(x, [&](const Kernels& k, Out out) { k.addProduct(out, a.data(), b.data()); });
  BothAgree(x, [&](const Kernels& k, Out out) { k.blend(out, a.data(), b.data()); });
  // One row comes twice, so the sum to expect is 2a + b on top of the start vector.
  const std::array rows = {a.data(), b.data(), a.data()};
  const reference::Vector twiceA = reference::Plus(reference::Widen(a), reference::Widen(a));
  const reference::Vector rowSum = reference::Plus(twiceA, reference::Widen(b));
  // In place, and from another vector, which the sum must not read through y.
  const auto added =
      BothAgree(x, [&](const Kernels& k, Out out) { k.addRows(out, out.data(), rows); });
  EXPECT_LT(reference::Distance(added, reference::Plus(reference::Widen(x), rowSum)), 1e-4);
  const auto moved =
      BothAgree(x, [&](const Kernels& k, Out out) { k.addRows(out, b.data(), rows); });
  EXPECT_LT(reference::Distance(moved, reference::Plus(reference::Widen(b), rowSum)), 1e-4);

  // The special values go first so that they can be checked by position; the loop below starts
  // after these eight.
  x.insert(x.begin(), {NAN, INFINITY, -INFINITY, 3e38f, -40, 0, -0.0f, 7.6f});
  const auto tanh = BothAgree(x, [](const Kernels& k, Out out) { k.tanh(out); });
  const auto sigmoid = BothAgree(x, [](const Kernels& k, Out out) { k.sigmoid(out); });
  const auto power = BothAgree(x, [](const Kernels& k, Out out) { k.exponential(out, 1.5f); });
  // NaN comes out as 1, like the upper limit, and 7.6 gives exactly 1 although the true value lies
  // just below. The zeros compare equal whatever their sign.
  EXPECT_EQ(nn::Values(tanh.begin(), tanh.begin() + 8), (nn::Values{1, 1, -1, 1, -1, 0, 0, 1}));
  // None of the three can be negative, so a sum of 0 means that NaN, minus infinity and -40 each
  // give 0.
  EXPECT_EQ(power[0] + power[2] + power[4], 0);
  for (size_t i = 8; i < x.size(); ++i) {
    EXPECT_NEAR(tanh[i], std::tanh(x[i]), 5e-6);
    EXPECT_NEAR(sigmoid[i], reference::Logistic(x[i]), 5e-6);
    // Powers span many orders of magnitude, so the error is measured as a ratio.
    EXPECT_NEAR(power[i] / std::exp(1.5 * x[i]), 1, 1e-4);
  }
}

TEST(Kernels, StepAGruInOnePassToTheSameBits) {
  nn::Dice dice(4);
  for (const size_t size : {1, 8, 13, 77, 384}) {
    SCOPED_TRACE(size);
    // Each array holds three parts of `size` values: update gate, reset gate, candidate. They stay
    // apart because the reset gate scales only the recurrent share of the candidate, which a ready
    // sum would no longer allow.
    const nn::Values sums = dice.values(3 * size, 6), recurrent = dice.values(3 * size, 6);
    const nn::Values state = dice.values(size, 1);
    const auto stepped = BothAgree(
        state, [&](const Kernels& k, Out h) { k.gruGates(h, sums.data(), recurrent.data()); });
    const reference::Vector sum =
        reference::Plus(reference::Widen(sums), reference::Widen(recurrent));
    const reference::Vector update =
        reference::Map(reference::Slice(sum, 0, size), reference::Logistic);
    const reference::Vector reset =
        reference::Map(reference::Slice(sum, size, size), reference::Logistic);
    const reference::Vector candidate = reference::Map(
        reference::Plus(
            reference::Slice(reference::Widen(sums), 2 * size, size),
            reference::Times(reset, reference::Slice(reference::Widen(recurrent), 2 * size, size))),
        reference::Tanh);
    // The update gate decides, value by value, how the candidate and the old state are mixed into
    // the new state.
    EXPECT_LT(
        reference::Distance(stepped, reference::Mix(candidate, reference::Widen(state), update)),
        2e-5);
  }
}

TEST(Kernels, MixTanhChannelsToTheSameBits) {
  nn::Dice dice(5);
  for (const size_t size : {1, 8, 21, 77, 256}) {
    SCOPED_TRACE(size);
    constexpr size_t kChannels = 3;
    const nn::Values channels = dice.values(kChannels * size, 4);
    const nn::Values factors = dice.values(kChannels * size, 2);
    // The result is the sum over the channels of tanh(channel) times factor. It starts from zero,
    // so the random values already in the output must vanish.
    const auto mixed = BothAgree(dice.values(size), [&](const Kernels& k, Out out) {
      k.mixTanh(out, channels.data(), factors.data(), kChannels);
    });
    reference::Vector expected(size);
    for (size_t c = 0; c < kChannels; ++c) {
      expected = reference::Plus(
          expected, reference::Times(
                        reference::Map(reference::Slice(reference::Widen(channels), c * size, size),
                                       reference::Tanh),
                        reference::Slice(reference::Widen(factors), c * size, size)));
    }
    EXPECT_LT(reference::Distance(mixed, expected), 3e-5);
  }
}

TEST(Layers, ReadHalfPrecisionAndOnlyTheLowByteOfTheBiasFlag) {
  // These are 1, -2.5, the smallest half above zero and the largest finite one. The layer has one
  // column, so an input of 1 returns the weights themselves.
  const std::vector<uint16_t> halves = {0x3C00, 0xC100, 0x0001, 0x7BFF};
  // The flag 0x100 has a low byte of zero, which means no bias. Read as a whole word it would call
  // for bias values that the record does not hold.
  const Bytes record = voicekit::ByteWriter().u32(2).u32(4).u32(1).u32(0x100).table(halves).take();
  RecordReader in(record);
  Floats out(4);
  LinearLayer(in).forward(out, Floats{1});
  EXPECT_EQ(out, (Floats{1, -2.5f, 0x1p-24f, 65504}));
}

TEST(Layers, KeepSoftplusFiniteAndRefuseUnknownActivations) {
  // Softplus is ln(1 + e^x). Taken literally, e^1000 overflows to infinity, while the right result
  // is 1000; at 0 it is ln 2.
  Floats values = {1000, 0};
  compute_activation(values, Activation::Softplus);
  EXPECT_EQ(values, (Floats{1000, std::log(2.0f)}));
  EXPECT_THROW(compute_activation(values, Activation{5}), std::runtime_error);
}

}  // namespace
}  // namespace zuv::test
