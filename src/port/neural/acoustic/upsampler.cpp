#include "port/neural/acoustic/upsampler.h"

#include <cmath>

namespace zuv::neural {
namespace {

struct Gaussian {
  float centre;
  float sigma;
  float logSigma;
};

// The Gaussians' constant factor drops out when the weights are brought to a sum of 1. So does the
// greatest weight, which is taken out first: far from all centres the weights would all be 0.
void Weigh(Out weights, std::span<const Gaussian> gaussians, float time) {
  // e^x is 0 in single precision below this, which in a long sentence holds for most symbols.
  constexpr float kNegligible = -104;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float distance = (time - gaussians[i].centre) / gaussians[i].sigma;
    weights[i] = -gaussians[i].logSigma - distance * distance / 2;
  }
  const float greatest = std::ranges::max(weights);
  float sum = 0;
  for (float& weight : weights) {
    sum += weight = weight - greatest > kNegligible ? std::exp(weight - greatest) : 0;
  }
  for (float& weight : weights) weight = weight > 0 ? weight / sum : 0;
}

}  // namespace

DurationPredictor::DurationPredictor(RecordReader& in) : lstm_(in), projection_(in) {
  RequireFit(projection_.inputs() == lstm_.outputs() && projection_.outputs() == 1);
}

std::vector<float> DurationPredictor::forward(const Frames& symbols) const {
  const Frames predicted = projection_.forward(lstm_.forward(symbols));
  return {predicted.values().begin(), predicted.values().end()};
}

std::vector<size_t> GaussianUpsampler::forward(Frames& rows, const Frames& symbols,
                                               In durations) const {
  Frames timed(symbols.size(), symbols.width() + 1);
  for (size_t i = 0; i < symbols.size(); ++i) Put(timed[i], symbols[i])[0] = durations[i];
  std::vector<float> spreads = spread_.forward(timed);
  compute_activation(spreads, Activation::Softplus);

  std::vector<Gaussian> gaussians;
  float start = 0;
  for (size_t i = 0; i < symbols.size(); ++i) {
    const float sigma = spreads[i] + 1e-8f;
    gaussians.push_back({start + durations[i] / 2, sigma, std::log(sigma)});
    start += durations[i];
  }

  std::vector<size_t> heaviest;
  Floats weights(symbols.size());
  for (size_t t = 0; t < rows.size(); ++t) {
    Weigh(weights, gaussians, static_cast<float>(t + 1));
    heaviest.push_back(HeaviestSymbol(weights));
    const Out row = rows[t];
    for (size_t i = 0; i < symbols.size(); ++i) {
      if (weights[i] == 0) continue;
      const In symbol = symbols[i];
      for (size_t c = 0; c < symbol.size(); ++c) row[c] += weights[i] * symbol[c];
    }
  }
  return heaviest;
}

std::vector<int> calc_positions(In durations, size_t rowCount) {
  constexpr int kLastPosition = 100;
  std::vector<int> positions;
  // A row that is begun belongs to the symbol, and the next one pays for the rest of it.
  float owed = 0;
  for (const float duration : durations) {
    owed += duration;
    for (int position = 1; owed > 0 && positions.size() < rowCount; ++position, --owed) {
      positions.push_back(std::min(position, kLastPosition));
    }
  }
  positions.resize(rowCount);
  return positions;
}

size_t HeaviestSymbol(In weights) {
  size_t heaviest = 0;
  float greatest = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > greatest) greatest = weights[heaviest = i];
  }
  return heaviest;
}

}  // namespace zuv::neural
