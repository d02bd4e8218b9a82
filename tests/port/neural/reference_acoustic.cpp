/*
 * Computes the acoustic network straight from its weights, formula by formula in double precision.
 * Encode turns symbol ids into the memory: a row per symbol, or a slice per decoder step if the
 * block has timing predictors. A Decoder takes that memory and advances one step per call. It
 * feeds its last frames, its recurrent states and, with attention, the context and means into the
 * next step, so the steps must be run in order. Refine then takes the whole sequence of frames at
 * once.
 */
#include "port/neural/reference_acoustic.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>

namespace zuv::test::reference {
namespace {

using Version = std::array<int, 3>;
// Versions compare number by number from the left, so 1.10.0 is above 1.2.0.
constexpr Version kVersionWithRate = {1, 1, 0}, kVersionWithHeader = {1, 2, 0};

// Numbers missing from the text stay 0: "1.2" gives {1, 2, 0}.
Version VersionOf(const nn::Block& block) {
  Version version = {};
  std::sscanf(block.version.c_str(), "%d.%d.%d", &version[0], &version[1], &version[2]);
  return version;
}

double Sum(const Vector& x) { return std::accumulate(x.begin(), x.end(), 0.0); }

// Taking off the greatest value leaves the shares as they are and makes the greatest power 1, so
// large inputs don't overflow. `x` must not be empty.
Vector Softmax(const Vector& x) {
  const double top = std::ranges::max(x);
  const Vector powers = Map(x, [&](double value) { return std::exp(value - top); });
  return Map(powers, [sum = Sum(powers)](double power) { return power / sum; });
}

// Needs at least one row, which sets the width.
Vector WeightedSum(const Sequence& rows, const Vector& weights) {
  Vector sum(rows.front().size());
  for (size_t i = 0; i < rows.size(); ++i) {
    sum = Plus(sum, Map(rows[i], [&](double value) { return weights[i] * value; }));
  }
  return sum;
}

Vector Apply(const nn::Linear& layer, const Vector& x) {
  return Affine(layer.weights, x, layer.bias);
}

// An empty mask changes nothing, so the encoder, which passes none, runs unmasked.
Vector Prenet(const std::array<nn::Linear, 2>& layers, const Vector& x,
              const Vector& firstMask = {}, const Vector& secondMask = {}) {
  const Vector hidden = Times(Map(Apply(layers[0], x), Relu), firstMask);
  return Times(Map(Apply(layers[1], hidden), Relu), secondMask);
}

// The output of one time step. `state` starts empty, and holds the output and an LSTM's memory.
Vector Advance(const nn::Cell& cell, const Vector& x, Vector& state) {
  const size_t n = cell.hidden();
  // On the first call this fills both halves with zeros: the output, then the memory, which a GRU
  // leaves at zero.
  state.resize(2 * n);
  Vector output = Slice(state, 0, n), memory = Slice(state, n, n);
  // Both products are finished before the loop overwrites `output`, so that every unit sees the
  // previous step.
  const Vector fed = Affine(cell.input, x, cell.inputBias);
  const Vector fedBack = Affine(cell.recurrent, output, cell.recurrentBias);
  for (size_t i = 0; i < n; ++i) {
    // The weights hold the gates one after another: with 4 units, gate 2 of unit 1 is element 9.
    const auto gate = [&](size_t k) { return fed[k * n + i] + fedBack[k * n + i]; };
    if (cell.isLstm()) {
      memory[i] = Logistic(gate(0)) * Tanh(gate(2)) + Logistic(gate(1)) * memory[i];
      output[i] = Logistic(gate(3)) * Tanh(memory[i]);
    } else {
      // The reset gate scales the recurrent product, bias included, and not the state before it.
      // An update of 1 keeps the old output.
      const double reset = Logistic(gate(0)), update = Logistic(gate(1));
      const double candidate = Tanh(fed[2 * n + i] + reset * fedBack[2 * n + i]);
      output[i] = (1 - update) * candidate + update * output[i];
    }
  }
  state = Joined({output, memory});
  return output;
}

Sequence Recur(const nn::Recurrent& layer, Sequence x) {
  // Bidirectional cells come in pairs, forward then backward, and a pair makes one layer.
  for (size_t cell = 0; cell < layer.cells.size(); cell += layer.bidirectional ? 2 : 1) {
    Sequence y;
    Vector forward, backward;
    for (const Vector& row : x) y.push_back(Advance(layer.cells[cell], row, forward));
    // Runs from the last row to the first. It reads the layer's input, which is why `y` replaces
    // `x` only after both passes.
    for (size_t t = x.size(); layer.bidirectional && t-- > 0;) {
      y[t] = Joined({y[t], Advance(layer.cells[cell + 1], x[t], backward)});
    }
    x = y;
  }
  return x;
}

double Identity(double x) { return x; }

Sequence Convolve(const nn::ConvBlock& block, const Sequence& x, double (*activation)(double)) {
  Sequence result;
  for (int t = 0; t < std::ssize(x); ++t) {
    // Sets the width even when the block has no bias.
    Vector y = Plus(Vector(block.gamma.size()), Widen(block.bias));
    for (int tap = 0; tap < std::ssize(block.taps); ++tap) {
      // Rows beyond either end count as zeros, and the output is as long as the input. With 5 taps
      // and a padding of 2, row 7 reads rows 5 to 9.
      const int from = t - block.padding + tap;
      if (from >= 0 && from < std::ssize(x)) y = Plus(y, Affine(block.taps[tap], x[from]));
    }
    for (size_t c = 0; c < y.size(); ++c) {
      // Batch normalisation with stored statistics; the activation comes after it.
      const double deviation = std::sqrt(double{block.variance[c]} + block.epsilon);
      y[c] = activation(block.gamma[c] * (y[c] - block.mean[c]) / deviation + block.beta[c]);
    }
    result.push_back(y);
  }
  return result;
}

Sequence MaxPool(const Sequence& x, int size, int padding) {
  Sequence y = x;
  for (int t = 0; t < std::ssize(x); ++t) {
    // With a size of 2 and a padding of 1 the window is rows t - 1 and t. It is cut off at the
    // start only, and `at` throws where it passes the end, so `size` may be at most padding + 1.
    for (int from = std::max(t - padding, 0); from < t - padding + size; ++from) {
      for (size_t c = 0; c < y[t].size(); ++c) y[t][c] = std::max(y[t][c], x.at(from)[c]);
    }
  }
  return y;
}

Sequence Cbhg(const nn::Cbhg& cbhg, const Sequence& x) {
  Sequence y(x.size());
  for (const nn::ConvBlock& block : cbhg.bank) {
    // Every filter of the bank reads the same input, and their channels are laid side by side in
    // the bank's order.
    const Sequence filtered = Convolve(block, x, Relu);
    for (size_t t = 0; t < x.size(); ++t) y[t] = Joined({y[t], filtered[t]});
  }
  y = MaxPool(y, cbhg.poolSize, cbhg.poolPadding);
  y = Convolve(cbhg.projections[1], Convolve(cbhg.projections[0], y, Relu), Identity);
  for (size_t t = 0; t < x.size(); ++t) {
    // The second projection must bring the channels back to the input's width for this sum.
    y[t] = Plus(y[t], x[t]);
    for (const auto& [transform, gate] : cbhg.highways) {
      // A gate of 0 passes the row on as it is, and 1 replaces it with the transformed one.
      y[t] = Mix(y[t], Map(Apply(transform, y[t]), Relu), Map(Apply(gate, y[t]), Logistic));
    }
  }
  return Recur(cbhg.gru, y);
}

// What follows each symbol's embedding: a speaking rate, or nothing.
Vector RateInput(const nn::EncoderBlock& encoder) {
  const Version version = VersionOf(encoder);
  // Exactly 1.1.0 takes a fixed 14 for any rate from 0 up; 1.2.0 and later take the rate itself,
  // but nothing for a rate of 0.
  if (version == kVersionWithRate && encoder.speakingRate >= 0) return {14};
  if (version >= kVersionWithHeader && encoder.speakingRate > 0) return {encoder.speakingRate};
  return {};
}

// An empty table adds nothing to a joined input, whatever the id.
Vector RowIfAny(const nn::Grid& grid, int id) { return grid.empty() ? Vector() : Row(grid, id); }

Vector Predict(const nn::Predictor& predictor, const Sequence& x) {
  Vector values;
  for (const Vector& row : Recur(predictor.lstm, x)) {
    values.push_back(Apply(predictor.projection, row)[0]);
  }
  return values;
}

// Lengthens the last symbol but one so that the frames fill whole steps, and counts those.
size_t FillSteps(Vector& durations, size_t framesPerStep) {
  // With 4 frames per step, durations of 3, 4.5 and 2 sum to 9.5: two steps and a rest of 1.5. The
  // middle one grows by 2.5 to 7, and the 12 frames fill 3 steps.
  const auto steps = static_cast<size_t>(Sum(durations) / framesPerStep);
  const double rest = Sum(durations) - steps * framesPerStep;
  if (rest <= 0.01) return steps;
  durations[durations.size() < 2 ? 0 : durations.size() - 2] += framesPerStep - rest;
  return steps + 1;
}

// For each row, the share of every symbol. The Gaussians' constant factor cancels out.
Sequence GaussianWeights(const nn::Predictor& predictor, Sequence symbols, const Vector& lengths,
                         size_t rows) {
  // The spread predictor also sees each symbol's length. `symbols` is a copy, so the caller's rows
  // don't grow.
  for (size_t i = 0; i < symbols.size(); ++i) symbols[i].push_back(lengths[i]);
  const Vector spreads = Map(Predict(predictor, symbols), Softplus);
  Sequence weights;
  for (size_t t = 0; t < rows; ++t) {
    Vector logDensities;
    for (size_t i = 0; i < symbols.size(); ++i) {
      // A symbol's centre is half its length past the end of the one before: lengths 2 and 4 give
      // 1 and 4. The small term keeps a spread of 0 from dividing by zero.
      const double centre = Sum(Slice(lengths, 0, i)) + lengths[i] / 2, sigma = spreads[i] + 1e-8;
      // Plain densities could underflow to 0 for every symbol in a row far from all centres, and
      // leave nothing to normalise.
      logDensities.push_back(-std::log(sigma) - std::pow((t + 1 - centre) / sigma, 2) / 2);
    }
    weights.push_back(Softmax(logDensities));
  }
  return weights;
}

// Each row's number within its symbol, from 1.
Vector Positions(const Vector& lengths, size_t rows) {
  Vector positions;
  double owed = 0;
  for (const double length : lengths) {
    owed += length;
    // `owed` may fall below 0, which carries a started row over to the next symbol: lengths of 1.5
    // and 1.5 give 1, 2, 1, so 3 rows and not 4.
    for (int position = 1; owed > 0; ++position, --owed) {
      positions.push_back(std::min(position, 100));
    }
  }
  // Rounding can leave a row too many or too few; a missing one gets position 0.
  positions.resize(rows);
  return positions;
}

Vector PositionCode(double position, size_t width) {
  Vector code;
  for (size_t j = 0; j < width; j += 2) {
    // A width of 4 gives sin p, cos p, sin(p / 100), cos(p / 100).
    const double angle = position / std::pow(10000, static_cast<double>(j) / width);
    code.insert(code.end(), {std::sin(angle), std::cos(angle)});
  }
  return code;
}

Encoded Upsample(const nn::EncoderBlock::Timing& timing, const Sequence& symbols) {
  Encoded encoded;
  encoded.durations =
      Map(Predict(timing.durations, symbols), [](double d) { return 100 * Relu(d); });
  // Changes the durations too, so the lengths below must be taken after it.
  const size_t steps = FillSteps(encoded.durations, timing.framesPerStep);

  // A row is a whole step or a single frame: with 4 frames per step, that makes 1 or 4 rows per
  // step.
  const size_t framesPerRow = timing.upsamplesSteps ? timing.framesPerStep : 1;
  const size_t rowsPerStep = timing.framesPerStep / framesPerRow, rows = steps * rowsPerStep;
  const Vector lengths = Map(encoded.durations, [&](double d) { return d / framesPerRow; });
  const Sequence weights = GaussianWeights(timing.spreads, symbols, lengths, rows);
  const Vector positions = Positions(lengths, rows);

  encoded.memory.resize(steps);
  for (size_t t = 0; t < rows; ++t) {
    // A step's rows are laid end to end, so the memory has one slice per step either way.
    Vector& slice = encoded.memory[t / rowsPerStep];
    slice = Joined({slice, WeightedSum(symbols, weights[t]),
                    PositionCode(positions[t], timing.positionWidth)});
    // The middle row speaks for its step: row 2 of 4, counted from 0, or the one row there is.
    if (t % rowsPerStep != rowsPerStep / 2) continue;
    encoded.attended.push_back(std::ranges::max_element(weights[t]) - weights[t].begin());
  }
  return encoded;
}

// Turns values grouped by channel into values grouped by frame: with 2 columns, a0 a1 b0 b1
// becomes a0 b0 a1 b1.
Vector Transposed(const Vector& x, size_t columns) {
  Vector y;
  for (size_t column = 0; column < columns; ++column) {
    for (size_t i = column; i < x.size(); i += columns) y.push_back(x[i]);
  }
  return y;
}

}  // namespace

Encoded Encode(const nn::EncoderBlock& encoder, const std::vector<int>& ids, int speaker,
               int emotion) {
  Sequence symbols;
  for (const int id : ids) {
    symbols.push_back(
        Prenet(encoder.prenet, Joined({Row(encoder.symbols, id), RateInput(encoder)})));
  }
  symbols = Cbhg(encoder.cbhg, symbols);
  // Without timing, the speaker and emotion are not used here, and durations and attended symbols
  // stay empty.
  if (!encoder.timing) return {symbols, {}, {}};

  const auto& timing = *encoder.timing;
  for (Vector& row : symbols) {
    row = Joined({row, RowIfAny(timing.speakers, speaker), RowIfAny(timing.emotions, emotion)});
  }
  return Upsample(timing, symbols);
}

// The first step is fed frames and a context of zeros. The block is held by reference and must
// outlive the decoder.
Decoder::Decoder(const nn::DecoderBlock& block, Sequence memory, int speaker)
    : frames(block.projection.weights.rows),
      block_(block),
      memory_(std::move(memory)),
      speaker_(speaker),
      context_(block.encoderSize) {}

void Decoder::step(const Vector& firstMask, const Vector& secondMask) {
  const Vector prenet = Prenet(block_.prenet, frames, firstMask, secondMask);
  if (!block_.attention) {
    // Each step uses up one slice. `at` throws if a step is taken after the last one, where `stop`
    // became 1.
    const Vector& slice = memory_.at(steps_++);
    Vector x = Joined({prenet, slice});
    for (const int k : {0, 1}) x = Advance(block_.cells[k], x, states_[k]);
    frames = Apply(block_.projection, Joined({x, slice}));
    stop = steps_ == memory_.size();
    return;
  }
  const Vector query = attend(prenet);
  // The context is cut to the width that the query leaves in the first cell's input.
  const Vector context = Slice(context_, 0, block_.cells[0].input.columns - query.size());
  Vector x = Joined({query, context});
  // Each cell's output is added to its own input, unlike in the branch above.
  for (const int k : {0, 1}) x = Plus(x, Advance(block_.cells[k], x, states_[k]));
  x = Joined({context, x});
  stop = Logistic(Apply(block_.attention->stop, x)[0]);
  frames = Transposed(Apply(block_.projection, x), block_.framesPerStep);
}

// Moves the mixture of logistics on, renews alignment and context, and returns the query.
Vector Decoder::attend(const Vector& prenet) {
  const auto& attention = *block_.attention;
  // Version 1.1.0 has 16 more input columns, which get zeros.
  const Vector zeros(VersionOf(block_) == kVersionWithRate ? 16 : 0);
  const Vector input = Joined({prenet, context_, RowIfAny(block_.speakers, speaker_), zeros});
  // The context in the input is still that of the previous step. The third state belongs to this
  // cell, the first two to the decoder's.
  const Vector query = Advance(attention.cell, input, states_[2]);

  const Vector mixture = Apply(attention.mixture, Map(Apply(attention.hidden, query), Tanh));
  // A third each: the logarithms of the means' advances, the logarithms of the scales, and the
  // shares before the softmax.
  const size_t count = mixture.size() / 3;
  const Vector shares = Softmax(Slice(mixture, 2 * count, count));
  means_.resize(count);
  alignment.assign(memory_.size(), 0);
  for (size_t k = 0; k < count; ++k) {
    // An exponential is above 0, so no mean ever moves back.
    means_[k] += std::exp(mixture[k]);
    const double scale = std::exp(mixture[count + k]) + 1e-8;
    const auto below = [&](double x) { return Logistic((x - means_[k]) / scale); };
    for (size_t j = 0; j < memory_.size(); ++j) {
      // Symbol j gets the probability between j + 0.5 and j + 1.5: a narrow logistic with its mean
      // at 3 points at symbol 2. What falls outside the symbols is lost, so the alignment may sum
      // to less than 1.
      alignment[j] += shares[k] * (below(j + 1.5) - below(j + 0.5));
    }
  }
  context_ = WeightedSum(memory_, alignment);
  return query;
}

Sequence Refine(const nn::PostnetBlock& postnet, const Sequence& frames) {
  // Any code but 3 and 4 means softplus.
  const auto activation = postnet.activation == 3   ? Tanh
                          : postnet.activation == 4 ? Relu
                                                    : Softplus;
  Sequence x = Convolve(postnet.layers[0], frames, activation);
  for (const int k : {1, 2, 3}) {
    const Sequence y = Convolve(postnet.layers[k], x, activation);
    for (size_t t = 0; t < x.size(); ++t) x[t] = Plus(x[t], y[t]);
  }
  x = Convolve(postnet.layers[4], x, Identity);
  for (size_t t = 0; t < x.size(); ++t) {
    // The input frames are added back before the division, so both parts are scaled.
    x[t] = Map(Plus(x[t], frames[t]), [](double value) { return value / 4; });
  }
  return x;
}

}  // namespace zuv::test::reference
