/*
 * Computes an LPCNet-style vocoder from its weights, sample by sample. `frame` takes one row of
 * features: it shifts the pitch, runs the convolutions and renews the conditions, the linear
 * prediction filter and the pitch correlation. `speak` then draws samples with what the last frame
 * left. For each bunch it runs both GRUs once on the previous bunch's classes, then a head per
 * sample that can see the excitations drawn so far. Convolution windows, GRU states and the random
 * seed persist between calls, so the order of calls changes the result.
 */
#include "port/neural/reference_vocoder.h"

#include <algorithm>
#include <bit>
#include <numbers>
#include <numeric>

#include "utilities/byte_reader.h"

namespace zuv::test::reference {
namespace {

using std::to_string;
using std::numbers::pi;

// The defaults of a model file, which the seeded models keep.
constexpr double kShortestPeriod = 60, kLongestPeriod = 399, kTemperature = 0.75;

// LpcOf fills shorter filters up to this length with zeros.
constexpr int kLpcSetSize = 24;
// In units of 4 bins. 20 bands reach 60, or 240 bins; 18 bands use the front of the table and
// reach 40, or 160 bins.
constexpr int kBandEdges[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,
                              12, 14, 16, 20, 24, 28, 34, 40, 48, 60};
constexpr double kCompensation[] = {0.8,  1,        1,        1,        1,   1,        1,
                                    1,    0.666667, 0.5,      0.5,      0.5, 0.333333, 0.25,
                                    0.25, 0.2,      0.166667, 0.142857, 0.1, 0.085106};
// Replaces 0.142857 when there are 18 bands, as the last of them has a neighbour on one side only.
constexpr double kLastNarrowCompensation = 0.173913;

// The factors make the basis orthonormal, so one table serves both ways: LevelsOf sums over k,
// CepstrumOf over the bands.
double Cosine(size_t band, size_t k, size_t bands) {
  return std::sqrt((k == 0 ? 1.0 : 2.0) / bands) * std::cos(k * (band + 0.5) * pi / bands);
}

// The decimal logarithms of the bands' energies.
Vector LevelsOf(Vector cepstrum) {
  // CepstrumOf takes the same 4 away, so that the two undo each other.
  cepstrum[0] += 4;
  Vector levels(cepstrum.size());
  for (size_t band = 0; band < levels.size(); ++band) {
    for (size_t k = 0; k < levels.size(); ++k) {
      levels[band] += cepstrum[k] * Cosine(band, k, levels.size());
    }
  }
  return levels;
}

Vector CepstrumOf(const Vector& levels) {
  Vector cepstrum(levels.size());
  for (size_t band = 0; band < levels.size(); ++band) {
    for (size_t k = 0; k < levels.size(); ++k) {
      cepstrum[k] += levels[band] * Cosine(band, k, levels.size());
    }
  }
  cepstrum[0] -= 4;
  return cepstrum;
}

// The power of every bin below half the sample rate.
Vector SpectrumOf(const Vector& cepstrum) {
  Vector energies = Map(LevelsOf(cepstrum), [](double level) { return std::pow(10, level); });
  Vector compensation(kCompensation, kCompensation + energies.size());
  if (energies.size() == 18) compensation.back() = kLastNarrowCompensation;
  energies = Times(energies, compensation);
  Vector spectrum;
  for (size_t band = 0; band + 1 < energies.size(); ++band) {
    const double bins = 4 * (kBandEdges[band + 1] - kBandEdges[band]);
    for (int j = 0; j < bins; ++j) {
      // `bins` is a double, so the division keeps its fraction: between edges 8 and 10 there are 8
      // bins, and j = 4 lies halfway.
      spectrum.push_back(std::lerp(energies[band], energies[band + 1], j / bins));
    }
  }
  return spectrum;
}

// Each equation is its coefficients, then its right side.
Vector Solve(Sequence equations) {
  const size_t n = equations.size();
  for (size_t pivot = 0; pivot < n; ++pivot) {
    for (size_t i = 0; i < n; ++i) {
      if (i == pivot) continue;
      // Eliminates above and below the pivot, so that each equation ends with one unknown. Rows
      // are not exchanged, so every pivot must differ from 0.
      const double factor = equations[i][pivot] / equations[pivot][pivot];
      for (size_t j = 0; j <= n; ++j) equations[i][j] -= factor * equations[pivot][j];
    }
  }
  Vector solution;
  for (size_t i = 0; i < n; ++i) solution.push_back(equations[i][n] / equations[i][i]);
  return solution;
}

// In samples: a feature of 0 is a period of 100, and 1 is 150.
double PeriodOf(double feature) { return 50 * feature + 100; }
double FeatureOf(double period) { return (period - 100) / 50; }

// From the features of 24 kHz to those of 16 kHz.
Vector Narrowed(const Vector& features) {
  // The cut is made on the levels, because each cepstral coefficient mixes all bands. A period of
  // 150 samples becomes 100 at the lower rate.
  return Joined({CepstrumOf(Slice(LevelsOf(Slice(features, 0, 20)), 0, 18)),
                 {FeatureOf(PeriodOf(features[20]) * 2 / 3), features[21]}});
}

Vector Activate(const nn::VocoderLayer& layer, const Vector& x) {
  switch (static_cast<int>(layer.activation)) {
    case 1:
      return Map(x, Logistic);
    case 2:
      return Map(x, Tanh);
    case 3:
      return Map(x, Relu);
    default:
      return x;
  }
}

// The next state, from what input and state give the gates: update, reset, candidate.
Vector Gru(const nn::VocoderLayer& layer, const Vector& state, const Vector& fed,
           const Vector& fedBack) {
  const size_t n = state.size();
  const Vector gates = Map(Plus(fed, fedBack), Logistic);
  // The reset gate scales the recurrent product with any bias in it, not the state.
  const Vector recalled = Times(Slice(gates, n, n), Slice(fedBack, 2 * n, n));
  // An update gate of 1 keeps the old state whole, and 0 takes the candidate.
  return Mix(Activate(layer, Plus(Slice(fed, 2 * n, n), recalled)), state, Slice(gates, 0, n));
}

// The companding of a sample into one of 2^bits classes.
struct MuLaw {
  // 8 bits give a `half` of 128 and a `mu` of 256; 10 bits give 512 and 384.
  explicit MuLaw(int bits)
      : half(1 << (bits - 1)),
        mu(2 * half *
           (bits == 10   ? 0.375
            : bits == 11 ? 0.08
            : bits == 12 ? 0.0165
                         : 1)) {}

  // Silence is the middle class: at 8 bits, 0 gives 128. A full scale of 32768 gives a step of 128
  // and so 256, which the clamp brings back to 255.
  int encode(double sample) const {
    const double share = std::log(1 + (mu - 1) * std::fabs(sample) / 32768) / std::log(mu);
    const int step = static_cast<int>(std::floor(std::copysign(share, sample) * half + 0.5));
    return std::clamp(half + step, 0, 2 * half - 1);
  }

  // From -1 to 1.
  double expand(int index) const {
    // Class 0 gives -1 and the middle class 0, while the top class stays a little below 1.
    const double share = static_cast<double>(index - half) / half;
    return std::copysign(std::pow(mu, std::fabs(share)) - 1, share) / (mu - 1);
  }

  int half;
  double mu;
};

int SampleBits(const nn::VocoderShape& shape) {
  return shape.logistic ? shape.embeddingBits : shape.bits;
}

}  // namespace

Vector LpcOf(const Vector& cepstrum) {
  const int order = cepstrum.size() == 20 ? 24 : 18;
  const Vector spectrum = SpectrumOf(cepstrum);
  const double window = 2 * spectrum.size();
  // Bin 0 counts once, and so is the starting value of every lag. The other bins count twice, for
  // their mirror images above half the rate.
  Vector correlation(order + 1, spectrum[0]);
  for (int lag = 0; lag <= order; ++lag) {
    for (size_t bin = 1; bin < spectrum.size(); ++bin) {
      correlation[lag] += 2 * spectrum[bin] * std::cos(2 * pi * bin * lag / window);
    }
    // Longer lags are damped: at lag 24 the factor is about 0.965.
    correlation[lag] *= 1 - 6e-5 * lag * lag;
  }
  // Raises the diagonal of the equations by a small share and a fixed floor, which steadies the
  // solution for a nearly silent spectrum.
  correlation[0] = 1.0001 * correlation[0] + window / 456;

  Sequence equations(order);
  for (int i = 0; i < order; ++i) {
    for (int j = 0; j < order; ++j) equations[i].push_back(correlation[std::abs(i - j)]);
    // With the right side negated, a prediction is minus the sum of coefficients times past
    // samples, as `speak` computes it.
    equations[i].push_back(-correlation[i + 1]);
  }
  return Joined({Solve(equations), Vector(kLpcSetSize - order)});
}

Vocoder::Vocoder(const nn::VocoderModel& model, const nn::VocoderShape& shape, int speaker,
                 double semitones)
    : model_(model),
      shape_(shape),
      speaker_(speaker),
      semitones_(semitones),
      stateA_(shape.sizeA),
      stateB_(shape.sizeB) {}

// Empty if the model has no such embedding.
Vector Vocoder::row(const std::string& name, size_t id) const {
  if (!has(name)) return {};
  const nn::VocoderLayer& table = model_.layers.at(name);
  const Vector stored = Row(table.weights, id);
  if (table.kind != nn::VocoderLayer::ReducedEmbedding) return stored;
  // `second` turns the stored row into the full embedding. The row belongs on the left of that
  // product, so Affine gets the table transposed.
  return Affine({table.second.columns, table.second.rows, table.second.byColumns()}, stored);
}

Vector Vocoder::layer(const std::string& name, const Vector& x, const Vector& extra) const {
  const nn::VocoderLayer& layer = model_.layers.at(name);
  // `extra` goes in before the activation, and an empty one adds nothing.
  const Vector y = Plus(Affine(layer.weights, x, layer.bias), extra);
  if (layer.kind != nn::VocoderLayer::MDense) return Activate(layer, y);
  const Vector terms = Times(Map(y, Tanh), Widen(layer.factors));
  Vector sums(terms.size() / layer.parts);
  // 6 terms in 2 parts make 3 outputs, the first of them from terms 0 and 3.
  for (size_t i = 0; i < terms.size(); ++i) sums[i % sums.size()] += terms[i];
  return Activate(layer, sums);
}

Vector Vocoder::convolve(const std::string& name, const Vector& x, const Vector& extra) {
  const size_t width = model_.layers.at(name).weights.columns;
  Vector& memory = memories_[name];
  memory.resize(width);
  // The window holds the latest inputs end to end, oldest first, and begins as zeros. With a width
  // of 6 and inputs of 2 it spans 3 frames. Each call moves it on, so a layer must be run once per
  // frame.
  memory = Slice(Joined({memory, x}), x.size(), width);
  return layer(name, memory, extra);
}

// `slot` names the gate, and the next number the transform. Without a gate the input passes
// unchanged.
Vector Vocoder::highway(int slot, const Vector& x) {
  const std::string gate = "feature_hw_conv" + to_string(slot);
  if (!has(gate)) return x;
  // The two convolutions have windows of their own, so it doesn't matter which argument is
  // evaluated first.
  return Mix(x, convolve("feature_hw_conv" + to_string(slot + 1), x), convolve(gate, x));
}

Vector Vocoder::enhance(const Vector& features) {
  const auto branch = [&](int k) {
    const Vector first = convolve("rec_fd1_hw_conv" + to_string(2 * k), features);
    const Vector second = convolve("rec_fd1_hw_conv" + to_string(2 * k + 1), first);
    return layer("rec_fd1_hw_dense" + to_string(k), second);
  };
  const Vector gate = branch(0), enhanced = branch(1);
  // The front of this window is the oldest frame it still holds. branch(0) must have run by now,
  // since it moves the window on.
  return Mix(Slice(memories_.at("rec_fd1_hw_conv0"), 0, features.size()), enhanced, gate);
}

void Vocoder::frame(Vector features) {
  if (shape_.dualRate) features = Narrowed(features);
  // The cepstrum comes first, then the period, then the pitch correlation.
  const size_t bands = features.size() - 2;

  // An embedding for the purpose takes the whole semitones, and the period the rest.
  const int whole = has("embed_cpitch") ? static_cast<int>(std::floor(semitones_ + 0.5)) : 0;
  const int coarseRows = has("embed_cpitch") ? model_.layers.at("embed_cpitch").weights.rows : 1;
  // The middle row is no shift: with 25 rows, 3 semitones up is row 15.
  const Vector shift = row("embed_cpitch", std::clamp(whole + coarseRows / 2, 0, coarseRows - 1));
  // A shift of 2.4 semitones leaves 0.4 for the period. Without the embedding all of it goes here,
  // and 12 semitones turn 200 into 100.
  const double period = std::clamp(PeriodOf(features[bands]) / std::exp2((semitones_ - whole) / 12),
                                   kShortestPeriod, kLongestPeriod);
  features[bands] = FeatureOf(period);
  // The 0.1 keeps a period that rounding left at 119.99 from being cut to 119.
  periods_.push_back(static_cast<int>(period + 0.1));
  if (shape_.enhancer) features = enhance(features);
  // With the enhancer, the pitch is taken from two frames back.
  const Vector pitch = row("embed_pitch", periods_.end()[shape_.enhancer ? -3 : -1]);

  Vector x = highway(0, Joined({features, pitch, shift}));
  // A speaker table that the model lacks gives an empty row, which adds nothing.
  x = highway(2, convolve("feature_conv1", x, row("embed_speaker_feature_conv1", speaker_)));
  x = highway(4, convolve("feature_conv2", x, row("embed_speaker_feature_conv2", speaker_)));
  x = layer("feature_dense2", highway(6, layer("feature_dense1", x)));
  conditionA = layer("gru_a_dense_feature", x);
  if (has("gru_b_dense_feature")) {
    conditionB = layer("gru_b_dense_feature", x);
  } else {
    const nn::VocoderLayer& gru = model_.layers.at("gru_b");
    // GRU B reads state A followed by the features. The features don't change within a frame, so
    // their part is computed here once, with zeros for the state, and `bunch` adds the state's
    // part.
    conditionB = Plus(Affine(gru.weights, Joined({Vector(shape_.sizeA), x})),
                      Slice(Widen(gru.bias), 0, 3 * shape_.sizeB));
  }

  // The filter and the pitch correlation come two frames late.
  frames_.push_back(features);
  // The first two frames leave the filter and the correlation as they were.
  if (frames_.size() < 3) return;
  lpc = LpcOf(Slice(frames_.end()[-3], 0, bands));
  correlation_ = frames_.end()[-3].back();
}

// In variant 3 the inputs are a third as wide, so that `Plus` gives them to the candidate alone.
void Vocoder::bunch(const History& previous) {
  Vector fed = Plus(conditionA, row("embed_speaker_gru_a", speaker_));
  // One slot per sample of the previous bunch.
  for (size_t slot = 0; slot < previous.size(); ++slot) {
    const auto [signal, prediction, excitation] = previous[slot];
    fed = Plus(fed, row("gru_a_embed_sig" + to_string(slot), signal));
    fed = Plus(fed, row("gru_a_embed_pred" + to_string(slot), prediction));
    fed = Plus(fed, row("gru_a_embed_exc" + to_string(slot), excitation));
  }
  const nn::VocoderLayer& a = model_.layers.at("sparse_gru_a");
  // The diagonal of the recurrent matrix is kept apart, with one factor per gate and unit, so the
  // state is repeated three times.
  const Vector diagonal = Times(Widen(a.factors), Joined({stateA_, stateA_, stateA_}));
  // The whole bias is on the recurrent side here, where the reset gate scales the candidate's part
  // of it.
  stateA_ = Gru(a, stateA_, fed, Plus(Affine(a.second, stateA_, a.bias), diagonal));

  const nn::VocoderLayer& b = model_.layers.at("gru_b");
  // GRU B reads the state that GRU A has just reached, not the old one.
  Vector input = has("rnn_in_2") ? layer("rnn_in_2", stateA_) : stateA_;
  input.resize(b.weights.columns);  // any further columns have gone into the condition
  fed = Plus(Plus(conditionB, Affine(b.weights, input)), row("embed_speaker_gru_b", speaker_));
  // The second half of the bias belongs to the recurrent side, the first to the input.
  const Vector recurrentBias = Slice(Widen(b.bias), fed.size(), fed.size());
  stateB_ = Gru(b, stateB_, fed, Plus(Affine(b.second, stateB_), recurrentBias));
}

Vector Vocoder::headInput(const std::vector<int>& earlier) const {
  Vector x = stateB_;
  for (size_t k = 0; k < earlier.size(); ++k) {
    const std::string name = "embed_bunch_sample" + to_string(k + 1);
    if (!has(name)) continue;
    // The table has a power of two rows, and its exponent says how many upper bits of a class pick
    // the row: with 10-bit classes and 256 rows, class 700 reads row 175.
    const int bits = std::countr_zero(model_.layers.at("embed_bunch_sample1").weights.rows);
    x = Plus(x, row(name, earlier[k] >> (SampleBits(shape_) - bits)));
  }
  return x;
}

Vector Vocoder::head(const std::vector<int>& earlier) const {
  // The count of excitations drawn so far picks the layers for the next one.
  const std::string slot = to_string(earlier.size());
  Vector x = layer("dual_fc_" + slot + "_0", headInput(earlier));
  if (!shape_.logistic || shape_.variant == 0) return x;
  Vector gate = x;
  for (int stage = 0; shape_.variant == 1 && stage < 3; ++stage) {
    const std::string suffix = to_string(stage) + "_" + slot;
    // The gate runs through its own chain of layers, and each stage multiplies it into `x`.
    gate = layer("MIX_proc_G" + suffix, gate);
    x = Map(Times(layer("MIX_proc_V" + suffix, x), gate), Relu);
  }
  return layer("MIX_dense" + slot, x);
}

Vector Vocoder::lowBitHead(const std::vector<int>& earlier, int highBits) const {
  // Sees the same input as the first head, and with it the high bits just drawn.
  const std::string slot = to_string(earlier.size());
  return layer("dual_fc_" + slot + "_1",
               Plus(headInput(earlier), row("embed_bunch_bit" + slot, highBits)));
}

double Vocoder::uniform() {
  // Every call moves the generator on, so one extra draw would change the samples after it.
  seed_ = (seed_ * 31817 + 13841) % 65536;
  // The signed cast wraps: a seed of 0 gives 0.5 and 32768 gives 0. The result stays below 1.
  return (static_cast<int16_t>(seed_) + 32768) / 65536.0;
}

// Voiced frames sharpen the distribution, and its least likely classes are never drawn.
int Vocoder::draw(const Vector& logits) {
  // A correlation of 0.5 gives 1.25, and up to a third it stays 1.
  const double sharpness = 1 + Relu(1.5 * correlation_ - 0.5);
  Vector p = Map(logits, [&](double logit) { return std::exp(sharpness * logit); });
  const double sum = std::accumulate(p.begin(), p.end(), 0.0);
  p = Map(p, [&](double power) { return Relu(power / sum - 0.002); });
  std::partial_sum(p.begin(), p.end(), p.begin());
  // After the cut the sums no longer end at 1, so the random number is scaled by the last one. A
  // class with no share repeats the sum before it and is passed over.
  return std::ranges::upper_bound(p, uniform() * p.back()) - p.begin();
}

int Vocoder::classOf(double sample) const {
  return MuLaw(SampleBits(shape_)).encode(std::clamp(std::floor(sample + 0.5), -32767.0, 32767.0));
}

// Draws the bunch's next excitation, and appends its class.
double Vocoder::excite(std::vector<int>& excitations) {
  const Vector out = head(excitations);
  if (!shape_.logistic) {
    int index = draw(out);
    // The first draw gives the high bits: with 4 low bits, a 9 and then a 5 make class 149.
    if (shape_.lowBits > 0)
      index = (index << shape_.lowBits) + draw(lowBitHead(excitations, index));
    // Appended after both draws, because the heads choose their layers by the count.
    excitations.push_back(index);
    const double scale = ByteReader(model_.fields.at(nn::VocoderModel::Tag::PcmScale)).f32();
    return scale * MuLaw(shape_.bits).expand(index);
  }
  const bool cooled = shape_.highwayMode == 3 && shape_.bunch == 3;
  // A correlation of 0.5 or more reaches the floor of 0.55.
  const double temperature =
      cooled ? std::max(0.55, kTemperature - 0.4 * correlation_) : kTemperature;
  // The mean lies between -1 and 1, and the tanh holds the exponent between -22 and 10.
  const double mean = Tanh(out[0] / 64), scale = std::exp(16 * Tanh(out[1]) - 6);
  // `uniform` can return 0, whose logarithm would be infinite.
  const double u = std::clamp(uniform(), 1e-5, 1 - 1e-5);
  // The inverse of the logistic distribution function: u = 0.5 gives the mean.
  const double drawn = mean + scale * temperature * std::log(u / (1 - u));
  const double excitation = std::trunc(std::clamp(32768 * drawn, -32767.0, 32767.0));
  excitations.push_back(classOf(excitation));
  return excitation;
}

Vector Vocoder::speak(size_t bunches) {
  const int zero = (1 << shape_.embeddingBits) / 2;
  // The history picks embedding rows, which may be coarser than the classes: 10-bit classes with
  // 8-bit embeddings lose 2 bits.
  const int surplusBits = SampleBits(shape_) - shape_.embeddingBits;
  // Begins anew with every call, as do the filter's past samples and the de-emphasis below.
  History history(shape_.bunch, {zero, zero, zero});
  Vector samples, recent(lpc.size());  // `recent` has the newest first
  double prediction = 0, deemphasised = 0, sample = 0;
  while (bunches-- > 0) {
    bunch(history);
    std::vector<int> excitations;
    // `bunch` has read the old entries by now, so the loop can overwrite them in place.
    for (auto& classes : history) {
      const double x = prediction + excite(excitations);
      recent = Slice(Joined({{x}, recent}), 0, lpc.size());
      prediction = -std::inner_product(lpc.begin(), lpc.end(), recent.begin(), 0.0);
      // The prediction is already that of the next sample, while signal and excitation are those
      // of this one.
      classes = {classOf(x), classOf(prediction), excitations.back()};
      for (int& index : classes) index >>= surplusBits;

      const double next = x + 0.85 * deemphasised;
      // Takes out the constant part: while the input stays still, the output shrinks by a factor
      // of 0.987 per sample. It needs the previous `deemphasised`, which is therefore renewed
      // afterwards.
      sample = 0.98699496 * sample + 0.99349748 * (next - deemphasised);
      deemphasised = next;
      // Only the output is clamped; the filter goes on with the full value.
      samples.push_back(std::clamp(sample, -32767.0, 32767.0));
    }
  }
  return samples;
}

}  // namespace zuv::test::reference
