/*
 * Steps the two GRUs once per bunch and turns their state into the numbers from which each sample
 * is drawn. run_sample_network leaves a copy of the second state in headInput_, the heads read it,
 * and advanceTo adds what was drawn before the next slot's heads run. The heads share output_ and
 * scratch_, so one result has to be used up before the next head is called. The sampler keeps
 * nothing but its seed, which moves on by one step per draw.
 */
#include "port/neural/lpcnet/sample_network.h"

#include <immintrin.h>

#include <cmath>
#include <numeric>

namespace zuv::neural::lpcnet {
namespace {

// Without a branch, which the processor would guess wrong about every other class.
float AtLeastZero(float x) { return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(x), _mm_setzero_ps())); }

// The length of sums_, scratch_ and output_ alike. A GRU needs three blocks of its own size, one
// for each gate and one for the candidate.
size_t WidestLayer(const LPCNetModel& model) {
  size_t widest = std::max({3 * model.gruA.size(), 3 * model.gruB.size(), kMaxHeadWidth});
  for (const BunchLayers& layers : model.bunch) {
    for (const MDenseLayer& layer : layers.dualFc) widest = std::max(widest, layer.scratchSize());
  }
  return widest;
}

}  // namespace

// scratch_ and output_ take their length from sums_, so sums_ must stay declared before them in
// the class.
SampleNetwork::SampleNetwork(const LPCNetModel& model)
    : model_(model),
      stateA_(model.gruA.size()),
      stateB_(model.gruB.size()),
      sums_(WidestLayer(model)),
      scratch_(sums_),
      between_(model.betweenGrus.outputs()),
      headInput_(stateB_),
      lowBitInput_(stateB_),
      output_(sums_) {}

void SampleNetwork::reset() {
  std::ranges::fill(stateA_, 0.0f);
  std::ranges::fill(stateB_, 0.0f);
}

void SampleNetwork::run_sample_network(const FrameConditions& frame,
                                       std::span<const SampleClasses> previous, int speaker) {
  // With one fed gate this is 2: for a GRU of 100 units, sums 0 to 199 come from the frame alone
  // and the embeddings reach only 200 to 299.
  const size_t firstFedGate = 3 - model_.inputGates();
  const size_t firstFed = firstFedGate * stateA_.size();

  Put(sums_, In(frame.gruA).first(firstFed));
  std::array<const float*, 3 * kMaxBunch> rows;
  size_t rowCount = 0;
  for (size_t slot = 0; slot < previous.size(); ++slot) {
    const BunchLayers& layers = model_.bunch[slot];
    const SampleClasses& classes = previous[slot];
    for (const auto& [layer, id] : {std::pair{&layers.signal, classes.signal},
                                    {&layers.prediction, classes.prediction},
                                    {&layers.excitation, classes.excitation}}) {
      // Absent layers take no place, so only the first rowCount entries of the array are set.
      if (*layer) rows[rowCount++] = layer->row(id).data();
    }
  }
  kernels().addRows(Out(sums_).subspan(firstFed, stateA_.size() * 3 - firstFed),
                    &frame.gruA[firstFed], std::span(rows.data(), rowCount));
  if (speaker >= 0) model_.gruASpeaker.addRow(sums_, speaker);
  model_.gruA.step(stateA_, sums_, scratch_);

  const In input = model_.betweenGrus ? model_.betweenGrus.compute(between_, stateA_) : In(stateA_);
  Put(sums_, frame.gruB);
  kernels().gemm8(&sums_[firstFedGate * stateB_.size()], model_.gruB.inputWeights, input.data());
  if (speaker >= 0) model_.gruBSpeaker.addRow(sums_, speaker);
  model_.gruB.step(stateB_, sums_, scratch_);
  // A copy, because advanceTo adds to it while the GRU's own state must reach the next bunch
  // unchanged.
  Put(headInput_, stateB_);
}

void SampleNetwork::advanceTo(size_t slot, int previousExcitation) {
  // The drawn class can be finer than the embedding: with 11 bits against 8, class 1027 is shifted
  // by 3 to row 128. A finer embedding gives no shift.
  const int excess = std::max(model_.bits - model_.previousSampleBits, 0);
  model_.bunch[slot].previousSample.addRow(headInput_, previousExcitation >> excess);
}

In SampleNetwork::logistic(size_t slot) {
  const BunchLayers& layers = model_.bunch[slot];
  In value = layers.dualFc[0].compute(output_, headInput_, scratch_);
  if (model_.variant == 0) return value;

  // Each stage reads the pair of buffers that the stage before it wrote.
  float buffers[2][2][kMaxHeadWidth];
  In gate = value;
  for (size_t stage = 0; model_.variant == 1 && stage < layers.gates.size(); ++stage) {
    const Out gated = layers.values[stage].compute(buffers[stage % 2][0], value);
    gate = layers.gates[stage].compute(buffers[stage % 2][1], gate);
    for (size_t i = 0; i < gated.size(); ++i) gated[i] *= gate[i];
    Rectify(gated);
    value = gated;
  }
  // The result goes to scratch_, since the local buffers that may hold the value end with this
  // call.
  return layers.mix.compute(scratch_, value);
}

Out SampleNetwork::highBitLogits(size_t slot) {
  const Out logits = model_.bunch[slot].dualFc[0].compute(output_, headInput_, scratch_);
  return logits.first(size_t{1} << (model_.bits - model_.lowBits));
}

Out SampleNetwork::lowBitLogits(size_t slot, int highBits) {
  const BunchLayers& layers = model_.bunch[slot];
  // The high bits go into a second copy, so that headInput_ stays fit for the slots that follow.
  Put(lowBitInput_, headInput_);
  layers.highBits.addRow(lowBitInput_, highBits);
  const Out logits = layers.dualFc[1].compute(output_, lowBitInput_, scratch_);
  return logits.first(size_t{1} << model_.lowBits);
}

float Sampler::uniform() {
  // Keeping the low 16 bits is the modulus. The first call turns 21841 into 50730, which as a
  // signed number is -14806, and returns 17962 / 65536, about 0.274. The result can be 0 but never
  // 1.
  seed_ = static_cast<uint16_t>(seed_ * 31817u + 13841u);
  return static_cast<float>(static_cast<int16_t>(seed_) + 32768) / 65536;
}

int Sampler::sample_from_pdf(Out logits, float boost) {
  // Classes less likely than this are never drawn: they would be heard as clicks.
  constexpr float kFloor = 0.002f;
  kernels().exponential(logits, 1 + boost);
  const float sum = std::accumulate(logits.begin(), logits.end(), 0.0f);
  float total = 0;
  for (float& value : logits) value = total += AtLeastZero(value / sum - kFloor);
  // Probabilities 0.5, 0.001 and 0.499 become the running totals 0.498, 0.498 and 0.995. A uniform
  // 0.6 looks for 0.597 and finds class 2; class 1 adds nothing, so it is never the first above a
  // value. Leaving the last entry out of the search keeps the result a valid index.
  const auto drawn = std::upper_bound(logits.begin(), logits.end() - 1, uniform() * total);
  return static_cast<int>(drawn - logits.begin());
}

float Sampler::sample_from_mol(In parameters, float temperature) {
  constexpr float kSmallest = 1e-5f, kLargest = 0.99999f;
  const float mean = std::tanh(parameters[0] / 64);
  const float scale = std::exp(16 * std::tanh(parameters[1]) - 6);
  // uniform() can return 0, whose logarithm is infinite.
  const float u = std::clamp(uniform(), kSmallest, kLargest);
  // The inverse of the logistic distribution function: 0.5 gives 0 and thus the mean itself.
  const float logit = std::log(u) - std::log(1 - u);
  return ClampNumber(32768 * (scale * temperature * logit + mean), -INT16_MAX, INT16_MAX);
}

}  // namespace zuv::neural::lpcnet
