/*
 * Computes which symbols the decoder listens to at one step, and their weighted sum. A small
 * network turns the query into steps, scales and weights for several logistic curves. The means
 * advance by the steps, and each symbol gets the share of the mixture that falls on it. The state
 * carries the means from step to step and is sized for one memory, so another memory needs a fresh
 * state.
 */
#include "port/neural/acoustic/attention.h"

#include <cmath>
#include <numeric>

namespace zuv::neural {

MolAttention::MolAttention(RecordReader& in)
    : components_(in.dimension()), hidden_(in), mixture_(in) {
  RequireFit(mixture_.inputs() == hidden_.outputs() && mixture_.outputs() / 3 == components_);
}

AttentionState MolAttention::startOver(const Frames& memory) const {
  return {Floats(components_),        Floats(memory.size()),
          Floats(memory.width()),     Floats(hidden_.outputs()),
          Floats(mixture_.outputs()), std::vector<double>(memory.width())};
}

void MolAttention::forward(In query, const Frames& memory, AttentionState& state) const {
  kernels().tanh(hidden_.forward(state.hidden, query));
  const Out parameters = mixture_.forward(state.parameters, state.hidden);
  // The exponential makes every parameter positive, so no step can move a mean backwards.
  for (float& parameter : parameters) parameter = std::exp(parameter);
  const In scales = parameters.subspan(components_, components_);
  const Out weights = parameters.subspan(2 * components_, components_);
  const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
  for (float& weight : weights) weight /= total;
  kernels().vecadd(state.means, parameters.data());

  const auto shareBelow = [&](double position, size_t k) {
    // The small constant keeps a scale that has shrunk to zero from dividing by zero.
    return Sigmoid(static_cast<float>((position - state.means[k]) / (scales[k] + 1e-8)));
  };
  std::ranges::fill(state.sums, 0.0);
  for (size_t j = 0; j < memory.size(); ++j) {
    double share = 0;
    for (size_t k = 0; k < components_; ++k) {
      // Symbol j owns the stretch from j + 0.5 to j + 1.5, so a mean of 1 sits in the middle of
      // symbol 0.
      share += double{weights[k]} * (shareBelow(j + 1.5, k) - shareBelow(j + 0.5, k));
    }
    const double weight = state.alignment[j] = static_cast<float>(share);
    if (weight == 0) continue;
    const In symbol = memory[j];
    for (size_t c = 0; c < symbol.size(); ++c) state.sums[c] += weight * symbol[c];
  }
  std::ranges::copy(state.sums, state.context.begin());
}

}  // namespace zuv::neural
