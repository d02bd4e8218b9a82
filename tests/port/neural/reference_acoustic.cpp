#include "port/neural/reference_acoustic.h"

#include <algorithm>
#include <numeric>

namespace zuv::test::reference {
namespace {

Vector Apply(const nn::Linear& layer, const Vector& x) {
  return Affine(layer.weights, x, layer.bias);
}

Vector Prenet(const std::array<nn::Linear, 2>& layers, const Vector& x,
              const Vector& firstMask = {}, const Vector& secondMask = {}) {
  const Vector hidden = Times(Map(Apply(layers[0], x), Relu), firstMask);
  return Times(Map(Apply(layers[1], hidden), Relu), secondMask);
}

// `state` is the output and then the cell, or empty at the start.
Vector Step(const nn::Cell& cell, const Vector& x, Vector& state) {
  const size_t n = cell.hidden();
  state.resize(2 * n);
  const Vector a = Affine(cell.input, x, cell.inputBias);
  const Vector b = Affine(cell.recurrent, state, cell.recurrentBias);
  for (size_t i = 0; i < n; ++i) {
    const auto sum = [&](size_t gate) { return a[gate * n + i] + b[gate * n + i]; };
    if (cell.isLstm()) {
      state[n + i] = Tanh(sum(2)) * Logistic(sum(0)) + Logistic(sum(1)) * state[n + i];
      state[i] = Tanh(state[n + i]) * Logistic(sum(3));
    } else {
      const double candidate = Tanh(a[2 * n + i] + Logistic(sum(0)) * b[2 * n + i]);
      state[i] = std::lerp(candidate, state[i], Logistic(sum(1)));
    }
  }
  return Slice(state, 0, n);
}

Sequence RunBothWays(const nn::Recurrent& layer, Sequence in) {
  for (size_t level = 0; level < layer.cells.size(); level += 2) {
    Sequence out;
    Vector forward, backward;
    for (const Vector& x : in) out.push_back(Step(layer.cells[level], x, forward));
    for (size_t t = in.size(); t-- > 0;) {
      out[t] = Joined({out[t], Step(layer.cells[level + 1], in[t], backward)});
    }
    in = out;
  }
  return in;
}

Sequence Convolve(const nn::ConvBlock& block, const Sequence& in,
                  const std::function<double(double)>& activation = std::identity()) {
  Sequence out;
  for (size_t t = 0; t < in.size(); ++t) {
    Vector y = Plus(Vector(block.gamma.size()), Widen(block.bias));
    for (size_t j = 0; j < block.taps.size(); ++j) {
      const size_t from = t + j - block.padding;
      if (from < in.size()) y = Plus(y, Affine(block.taps[j], in[from]));
    }
    for (size_t c = 0; c < y.size(); ++c) {
      const double deviation = std::sqrt(block.variance[c] + block.epsilon);
      y[c] = activation(block.gamma[c] * (y[c] - block.mean[c]) / deviation + block.beta[c]);
    }
    out.push_back(y);
  }
  return out;
}

Sequence Sum(Sequence a, const Sequence& b) {
  std::ranges::transform(a, b, a.begin(), Plus);
  return a;
}

Sequence RunCbhg(const nn::Cbhg& cbhg, const Sequence& in) {
  Sequence stacked(in.size());
  for (const nn::ConvBlock& block : cbhg.bank) {
    const Sequence filtered = Convolve(block, in, Relu);
    for (size_t t = 0; t < in.size(); ++t) stacked[t] = Joined({stacked[t], filtered[t]});
  }
  for (size_t t = in.size(); t-- > 1;) {
    for (size_t c = 0; c < stacked[t].size(); ++c) {
      stacked[t][c] = std::max(stacked[t][c], stacked[t - 1][c]);
    }
  }
  Sequence out =
      Sum(in, Convolve(cbhg.projections[1], Convolve(cbhg.projections[0], stacked, Relu)));
  for (Vector& x : out) {
    for (const auto& [transform, gate] : cbhg.highways) {
      x = Mix(x, Map(Apply(transform, x), Relu), Map(Apply(gate, x), Logistic));
    }
  }
  return RunBothWays(cbhg.gru, out);
}

Vector Predict(const nn::Predictor& predictor, const Sequence& in) {
  Vector values;
  for (const Vector& x : RunBothWays(predictor.lstm, in)) {
    values.push_back(Apply(predictor.projection, x)[0]);
  }
  return values;
}

Vector WeightedSum(const Sequence& rows, const Vector& weights) {
  Vector sum(rows[0].size());
  for (size_t i = 0; i < rows.size(); ++i) {
    sum = Plus(sum, Map(rows[i], [&](double x) { return x * weights[i]; }));
  }
  return sum;
}

Vector Normalised(const Vector& weights) {
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  return Map(weights, [&](double weight) { return weight / sum; });
}

// Row t belongs to the first symbol that ends after it.
Vector PositionCode(size_t t, const Vector& ends, size_t width) {
  const auto owner = std::ranges::upper_bound(ends, t);
  const double position = t + 1 - (owner == ends.begin() ? 0 : std::ceil(owner[-1]));
  Vector code;
  for (size_t j = 0; j < width; j += 2) {
    const double angle = position * std::pow(10000, -static_cast<double>(j) / width);
    code = Joined({code, {std::sin(angle), std::cos(angle)}});
  }
  return code;
}

Encoded Upsample(const nn::EncoderBlock::Timing& timing, const Sequence& symbols) {
  Encoded out;
  out.durations = Map(Predict(timing.durations, symbols), [](double d) { return Relu(d) * 100; });
  const double total = std::accumulate(out.durations.begin(), out.durations.end(), 0.0);
  const auto steps = static_cast<size_t>(std::ceil((total - 0.01) / timing.framesPerStep));
  out.durations.end()[-2] += Relu(steps * timing.framesPerStep - total);

  const size_t rowsPerStep = timing.upsamplesSteps ? 1 : timing.framesPerStep;
  const Vector lengths =
      Map(out.durations, [&](double d) { return d * rowsPerStep / timing.framesPerStep; });
  Vector ends(lengths.size());
  std::partial_sum(lengths.begin(), lengths.end(), ends.begin());
  Sequence timed;
  for (size_t i = 0; i < symbols.size(); ++i) timed.push_back(Joined({symbols[i], {lengths[i]}}));
  const Vector sigmas = Map(Predict(timing.spreads, timed), Softplus);

  out.memory.resize(steps);
  for (size_t t = 0; t < steps * rowsPerStep; ++t) {
    Vector weights;
    for (size_t i = 0; i < symbols.size(); ++i) {
      const double s = (t + 1 - (ends[i] - lengths[i] / 2)) / sigmas[i];
      weights.push_back(std::exp(-s * s / 2) / sigmas[i]);
    }
    Vector& slice = out.memory[t / rowsPerStep];
    slice = Joined({slice, WeightedSum(symbols, Normalised(weights)),
                    PositionCode(t, ends, timing.positionWidth)});
    if (t % rowsPerStep != rowsPerStep / 2) continue;
    out.attended.push_back(std::ranges::max_element(weights) - weights.begin());
  }
  return out;
}

}  // namespace

Encoded Encode(const nn::EncoderBlock& encoder, const std::vector<int>& ids, int speaker,
               int emotion) {
  Sequence rows;
  const double rate = encoder.version == "1.1.0" ? 14 : encoder.speakingRate;
  for (const int id : ids) {
    rows.push_back(Prenet(encoder.prenet, Joined({Row(encoder.symbols, id), {rate}})));
  }
  rows = RunCbhg(encoder.cbhg, rows);
  if (!encoder.timing) return {rows, {}, {}};
  for (Vector& row : rows) {
    if (!encoder.timing->speakers.empty())
      row = Joined({row, Row(encoder.timing->speakers, speaker)});
    if (!encoder.timing->emotions.empty())
      row = Joined({row, Row(encoder.timing->emotions, emotion)});
  }
  return Upsample(*encoder.timing, rows);
}

Decoder::Decoder(const nn::DecoderBlock& block, Sequence memory, int speaker)
    : frames(block.projection.weights.rows),
      block_(block),
      memory_(std::move(memory)),
      speaker_(speaker),
      context_(block.encoderSize) {}

Vector Decoder::attend(const Vector& prenet) {
  const auto& attention = *block_.attention;
  const Vector speaker = block_.speakers.empty() ? Vector() : Row(block_.speakers, speaker_);
  const Vector query =
      Step(attention.cell, Joined({prenet, context_, speaker, Vector(16)}), states_[2]);
  const Vector p = Map(Apply(attention.mixture, Map(Apply(attention.hidden, query), Tanh)),
                       [](double x) { return std::exp(x); });
  const size_t count = p.size() / 3;
  const Vector weights = Normalised(Slice(p, 2 * count, count));
  means_ = Plus(Slice(p, 0, count), means_);
  alignment.assign(memory_.size(), 0);
  for (size_t j = 0; j < memory_.size(); ++j) {
    for (size_t k = 0; k < count; ++k) {
      const double x = j + 1 - means_[k], scale = p[count + k];
      alignment[j] += weights[k] * (Logistic((x + 0.5) / scale) - Logistic((x - 0.5) / scale));
    }
  }
  context_ = WeightedSum(memory_, alignment);
  return query;
}

void Decoder::step(const Vector& firstMask, const Vector& secondMask) {
  const Vector prenet = Prenet(block_.prenet, frames, firstMask, secondMask);
  if (!block_.attention) {
    const Vector& slice = memory_.at(steps_++);
    const Vector first = Step(block_.cells[0], Joined({prenet, slice}), states_[0]);
    frames = Apply(block_.projection, Joined({Step(block_.cells[1], first, states_[1]), slice}));
    stop = steps_ == memory_.size();
    return;
  }
  const Vector query = attend(prenet);
  const Vector context = Slice(context_, 0, block_.cells[0].hidden() - query.size());
  Vector x = Joined({query, context});
  for (const size_t i : {0, 1}) x = Plus(x, Step(block_.cells[i], x, states_[i]));
  stop = Logistic(Apply(block_.attention->stop, Joined({context, x}))[0]);
  const Vector byFeature = Apply(block_.projection, Joined({context, x}));
  frames.clear();
  for (size_t frame = 0; frame < block_.framesPerStep; ++frame) {
    for (size_t i = frame; i < byFeature.size(); i += block_.framesPerStep) {
      frames.push_back(byFeature[i]);
    }
  }
}

Sequence Refine(const nn::PostnetBlock& postnet, const Sequence& frames) {
  const auto activation = postnet.activation == 3   ? Tanh
                          : postnet.activation == 4 ? Relu
                                                    : Softplus;
  Sequence x = Convolve(postnet.layers[0], frames, activation);
  for (const size_t k : {1, 2, 3}) x = Sum(x, Convolve(postnet.layers[k], x, activation));
  x = Sum(frames, Convolve(postnet.layers[4], x));
  for (Vector& frame : x) frame = Map(frame, [](double value) { return value / 4; });
  return x;
}

}  // namespace zuv::test::reference
