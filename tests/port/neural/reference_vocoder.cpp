#include "port/neural/reference_vocoder.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace zuv::test::reference {
namespace {

using std::to_string;
using std::numbers::pi;

double Basis(size_t band, size_t k, size_t bands) {
  return std::sqrt((k == 0 ? 1.0 : 2.0) / bands) * std::cos(k * (band + 0.5) * pi / bands);
}

Vector LogEnergies(Vector cepstrum) {
  cepstrum[0] += 4;
  Vector energies(cepstrum.size());
  for (size_t band = 0; band < energies.size(); ++band) {
    for (size_t k = 0; k < energies.size(); ++k) {
      energies[band] += cepstrum[k] * Basis(band, k, energies.size());
    }
  }
  return energies;
}

Vector To16kHz(const Vector& features) {
  const Vector energies = LogEnergies(Slice(features, 0, 20));
  Vector out(18);
  for (size_t k = 0; k < 18; ++k) {
    for (size_t band = 0; band < 18; ++band) out[k] += energies[band] * Basis(band, k, 18);
  }
  out[0] -= 4;
  return Joined({out, {((50 * features[20] + 100) * 2 / 3 - 100) / 50, features[21]}});
}

// Each row ends in its right-hand side.
Vector Solve(Sequence rows) {
  Vector solution;
  for (size_t pivot = 0; pivot < rows.size(); ++pivot) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const double factor = i == pivot ? 0 : -rows[i][pivot] / rows[pivot][pivot];
      rows[i] = Plus(rows[i], Map(rows[pivot], [&](double x) { return x * factor; }));
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) solution.push_back(rows[i].back() / rows[i][i]);
  return solution;
}

void UpdateGru(Vector& state, const Vector& input, const Vector& recurrent) {
  const size_t n = state.size();
  for (size_t i = 0; i < n; ++i) {
    const double reset = Logistic(input[n + i] + recurrent[n + i]);
    const double candidate = Tanh(input[2 * n + i] + reset * recurrent[2 * n + i]);
    state[i] = std::lerp(candidate, state[i], Logistic(input[i] + recurrent[i]));
  }
}

double MuLawRange(int bits) { return (1 << bits) * (bits == 10 ? 0.375 : 1); }

}  // namespace

Vector LpcOf(const Vector& cepstrum) {
  const size_t bands = cepstrum.size(), order = bands == 20 ? 24 : 18;
  const double window = bands == 20 ? 480 : 320;
  const Vector edges = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 24, 28, 34, 40, 48, 60};
  Vector compensation = {0.8, 1,   1,       1,    1,    1,   1,       1,       2 / 3., 0.5,
                         0.5, 0.5, 1 / 3.0, 0.25, 0.25, 0.2, 1 / 6.0, 1 / 7.0, 0.1,    4 / 47.};
  if (bands == 18) compensation[17] = 4 / 23.;
  const Vector energies =
      Times(Map(LogEnergies(cepstrum), [](double x) { return std::pow(10, x); }),
            Slice(compensation, 0, bands));
  Vector correlation(order + 1);
  for (size_t band = 0; band + 1 < bands; ++band) {
    for (double bin = 4 * edges[band]; bin < 4 * edges[band + 1]; ++bin) {
      const double share = (bin / 4 - edges[band]) / (edges[band + 1] - edges[band]);
      const double power = std::lerp(energies[band], energies[band + 1], share) * (bin > 0 ? 2 : 1);
      for (size_t lag = 0; lag <= order; ++lag) {
        correlation[lag] += power * std::cos(2 * pi * bin * lag / window) * (1 - 6e-5 * lag * lag);
      }
    }
  }
  correlation[0] = 1.0001 * correlation[0] + window / 456;
  Sequence rows(order);
  for (size_t i = 0; i < order; ++i) {
    for (size_t j = 0; j < order; ++j) rows[i].push_back(correlation[i > j ? i - j : j - i]);
    rows[i].push_back(-correlation[i + 1]);
  }
  Vector lpc = Solve(rows);
  lpc.resize(24);
  return lpc;
}

Vocoder::Vocoder(const nn::VocoderModel& model, const nn::VocoderShape& shape, int speaker,
                 double semitones)
    : model_(model),
      shape_(shape),
      speaker_(speaker),
      semitones_(semitones),
      stateA_(shape.sizeA),
      stateB_(shape.sizeB) {}

Vector Vocoder::row(const std::string& name, size_t id) const {
  if (!has(name)) return {};
  const nn::VocoderLayer& table = model_.layers.at(name);
  if (table.second.empty()) return Row(table.weights, id);
  return Affine({table.second.columns, table.second.rows, table.second.byColumns()},
                Row(table.weights, id));
}

Vector Vocoder::layer(const std::string& name, const Vector& x, const Vector& extra) const {
  const nn::VocoderLayer& layer = model_.layers.at(name);
  Vector y = Plus(Affine(layer.weights, x, layer.bias), extra);
  if (layer.kind == nn::VocoderLayer::MDense) {
    y = Times(Map(y, Tanh), Widen(layer.factors));
    y = Plus(Slice(y, 0, y.size() / 2), Slice(y, y.size() / 2, y.size() / 2));
  }
  const int code = static_cast<int>(layer.activation);
  return code >= 1 && code <= 3 ? Map(y, code == 1 ? Logistic : code == 2 ? Tanh : Relu) : y;
}

Vector Vocoder::convolve(const std::string& name, const Vector& x, const Vector& extra) {
  Vector& memory = memories_[name];
  memory.resize(3 * x.size());
  memory = Joined({Slice(memory, x.size(), 2 * x.size()), x});
  return layer(name, memory, extra);
}

Vector Vocoder::highway(int slot, const Vector& x) {
  const std::string gate = "feature_hw_conv" + to_string(slot);
  if (!has(gate)) return x;
  return Mix(x, convolve("feature_hw_conv" + to_string(slot + 1), x), convolve(gate, x));
}

Vector Vocoder::enhance(const Vector& features) {
  const Vector c = convolve("rec_fd1_hw_conv1", convolve("rec_fd1_hw_conv0", features));
  const Vector d = convolve("rec_fd1_hw_conv3", convolve("rec_fd1_hw_conv2", features));
  return Mix(Slice(memories_["rec_fd1_hw_conv0"], 0, features.size()),
             layer("rec_fd1_hw_dense1", d), layer("rec_fd1_hw_dense0", c));
}

void Vocoder::frame(Vector f) {
  if (shape_.dualRate) f = To16kHz(f);
  const size_t bands = f.size() - 2;
  const double coarse = shape_.coarsePitch ? std::round(semitones_) : 0;
  const double period =
      std::clamp((50 * f[bands] + 100) / std::exp2((semitones_ - coarse) / 12), 60.0, 399.0);
  f[bands] = (period - 100) / 50;
  periods_.push_back(static_cast<int>(period + 0.1));
  if (shape_.enhancer) f = enhance(f);

  Vector x = Joined({f, row("embed_pitch", periods_.end()[shape_.enhancer ? -3 : -1]),
                     row("embed_cpitch", static_cast<size_t>(10 + coarse))});
  x = convolve("feature_conv1", highway(0, x), row("embed_speaker_feature_conv1", speaker_));
  x = convolve("feature_conv2", highway(2, x), row("embed_speaker_feature_conv2", speaker_));
  x = layer("feature_dense2", highway(6, layer("feature_dense1", highway(4, x))));
  conditionA = layer("gru_a_dense_feature", x);
  const nn::VocoderLayer& gru = model_.layers.at("gru_b");
  conditionB = shape_.joinedGruInput ? Plus(Affine(gru.weights, Joined({Vector(shape_.sizeA), x})),
                                            Slice(Widen(gru.bias), 0, 3 * shape_.sizeB))
                                     : layer("gru_b_dense_feature", x);
  frames_.push_back(f);
  if (frames_.size() < 3) return;
  lpc = LpcOf(Slice(frames_.end()[-3], 0, bands));
  correlation_ = frames_.end()[-3].back();
}

void Vocoder::bunch(const History& previous) {
  Vector input = Plus(conditionA, row("embed_speaker_gru_a", speaker_));
  for (size_t slot = 0; slot < previous.size(); ++slot) {
    input = Plus(input, row("gru_a_embed_sig" + to_string(slot), previous[slot][0]));
    input = Plus(input, row("gru_a_embed_pred" + to_string(slot), previous[slot][1]));
    input = Plus(input, row("gru_a_embed_exc" + to_string(slot), previous[slot][2]));
  }
  const nn::VocoderLayer& a = model_.layers.at("sparse_gru_a");
  const Vector diagonal = Times(Widen(a.factors), Joined({stateA_, stateA_, stateA_}));
  UpdateGru(stateA_, input, Plus(Affine(a.second, stateA_, a.bias), diagonal));

  const nn::VocoderLayer& b = model_.layers.at("gru_b");
  Vector between = has("rnn_in_2") ? layer("rnn_in_2", stateA_) : stateA_;
  between.resize(b.weights.columns);
  input = Plus(Plus(conditionB, Affine(b.weights, between)), row("embed_speaker_gru_b", speaker_));
  const Vector recurrentBias = Slice(Widen(b.bias), 3 * shape_.sizeB, 3 * shape_.sizeB);
  UpdateGru(stateB_, input, Plus(Affine(b.second, stateB_), recurrentBias));
}

Vector Vocoder::headInput(const std::vector<int>& earlier) const {
  Vector x = stateB_;
  for (size_t k = 0; k < earlier.size(); ++k) {
    const int coarse = earlier[k] >> (shape_.bits - shape_.embeddingBits + 1);
    x = Plus(x, row("embed_bunch_sample" + to_string(k + 1), coarse));
  }
  return x;
}

Vector Vocoder::head(const std::vector<int>& earlier) const {
  const std::string slot = to_string(earlier.size());
  Vector h = layer("dual_fc_" + slot + "_0", headInput(earlier));
  if (!shape_.logistic || shape_.variant == 0) return h;
  Vector gate = h;
  for (int stage = 0; shape_.variant == 1 && stage < 3; ++stage) {
    gate = layer("MIX_proc_G" + to_string(stage) + "_" + slot, gate);
    h = Map(Times(layer("MIX_proc_V" + to_string(stage) + "_" + slot, h), gate), Relu);
  }
  return layer("MIX_dense" + slot, h);
}

Vector Vocoder::lowBitHead(const std::vector<int>& earlier, int highBits) const {
  const std::string slot = to_string(earlier.size());
  return layer("dual_fc_" + slot + "_1",
               Plus(headInput(earlier), row("embed_bunch_bit" + slot, highBits)));
}

double Vocoder::uniform() {
  seed_ = (seed_ * 31817 + 13841) % 65536;
  return (seed_ ^ 0x8000) / 65536.0;
}

int Vocoder::draw(const Vector& logits) {
  const double sharpness = 1 + Relu(1.5 * correlation_ - 0.5);
  Vector p = Map(logits, [&](double x) { return std::exp(x * sharpness); });
  const double sum = std::accumulate(p.begin(), p.end(), 0.0);
  p = Map(p, [&](double x) { return Relu(x / sum - 0.002); });
  std::partial_sum(p.begin(), p.end(), p.begin());
  return std::ranges::upper_bound(p, uniform() * p.back()) - p.begin();
}

int Vocoder::classOf(double sample) const {
  const double range = MuLawRange(shape_.bits), half = 1 << (shape_.bits - 1);
  const double level = std::log1p((range - 1) * std::fabs(std::floor(sample + 0.5)) / 32768);
  return std::floor(std::copysign(level / std::log(range), sample) * half + 0.5) + half;
}

double Vocoder::excite(std::vector<int>& excitations) {
  const Vector out = head(excitations);
  if (shape_.logistic) {
    const bool cooled = shape_.highwayMode == 3 && shape_.bunch == 3;
    const double temperature = cooled ? std::max(0.55, 0.75 - 0.4 * correlation_) : 0.75;
    const double u = uniform(), scale = std::exp(16 * Tanh(out[1]) - 6) * temperature;
    const double value = std::trunc(32768 * (scale * std::log(u / (1 - u)) + Tanh(out[0] / 64)));
    excitations.push_back(classOf(value));
    return value;
  }
  int drawn = draw(out);
  if (shape_.lowBits) drawn = (drawn << shape_.lowBits) + draw(lowBitHead(excitations, drawn));
  excitations.push_back(drawn);
  const double range = MuLawRange(shape_.bits), step = drawn / std::exp2(shape_.bits - 1) - 1;
  return std::copysign(500 / (range - 1) * (std::pow(range, std::fabs(step)) - 1), step);
}

Vector Vocoder::speak(size_t bunches) {
  const int zero = (1 << shape_.embeddingBits) / 2, excess = shape_.bits - shape_.embeddingBits;
  History history(shape_.bunch, {zero, zero, zero});
  Vector past(24), heard;
  double prediction = 0, deemphasised = 0, out = 0;
  while (bunches-- > 0) {
    bunch(history);
    std::vector<int> excitations;
    for (auto& classes : history) {
      past.insert(past.begin(), prediction + excite(excitations));
      prediction = -std::inner_product(lpc.begin(), lpc.end(), past.begin(), 0.0);
      classes = {classOf(past[0]) >> excess, classOf(prediction) >> excess,
                 excitations.back() >> excess};
      const double rise = past[0] - 0.15 * deemphasised;
      deemphasised += rise;
      heard.push_back(out = 0.98699496 * out + 0.99349748 * rise);
    }
  }
  return heard;
}

}  // namespace zuv::test::reference
