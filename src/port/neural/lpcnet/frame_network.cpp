/*
 * Once per frame, run turns the features into what both GRUs' gates, the LPC filter and the
 * sampling need, and conditions() gives the result until the next call. An optional enhancer
 * rewrites the features first, and the frame network and the LPC then read what it leaves. The
 * convolutions remember past frames between calls, so frames must come in order and once each.
 */
#include "port/neural/lpcnet/frame_network.h"

namespace zuv::neural::lpcnet {

FrameNetwork::FrameNetwork(const LPCNetModel& model)
    : model_(model),
      conv1_(model.conv1),
      conv2_(model.conv2),
      highways_(model.highways.begin(), model.highways.end()),
      enhancer_(model.enhancerConvs.begin(), model.enhancerConvs.end()),
      input_(model.frameInputs()),
      hidden_(model.dense1.outputs()),
      condition_(model.dense2.outputs()),
      enhancerGate_(model.enhancerDenses[0].outputs()),
      enhancerValue_(model.enhancerDenses[1].outputs()),
      conditions_{Floats(model.conditionA.outputs()), Floats(model.conditionB.outputs())} {}

void FrameNetwork::reset() {
  conv1_.reset();
  conv2_.reset();
  for (Convolution& convolution : highways_) convolution.reset();
  for (Convolution& convolution : enhancer_) convolution.reset();
}

void FrameNetwork::run(Out features, int coarsePitchRow, int speaker) {
  // The tenth makes up for the rounding on the way from a period to its feature and back.
  int period = static_cast<int>(50 * features[model_.sizes.bands] + 100.1f);
  if (model_.hasEnhancer()) {
    // The value of two calls ago, as for the LPC and the correlation below; the first two calls
    // give 0. The period was read above, before the enhancer rewrites its feature.
    period = periodDelay_(period);
    run_FD1_LQ3_network(features);
  }
  run_frame_network(features, period, coarsePitchRow, speaker);
  conditions_.lpc = lpcDelay_(model_.common.lpc_from_cepstrum(features));
  conditions_.pitchCorrelation = correlationDelay_(features.back());
}

Out FrameNetwork::compute_highway(size_t stage, Out x) {
  if (!model_.highways[2 * stage]) return x;
  // Both layers run before the loop, which overwrites the x they read. Each value then moves
  // towards the new one by the gate's share: from 2 towards 4 at 0.25 gives 2.5.
  const In gate = highways_[2 * stage](x);
  const In value = highways_[2 * stage + 1](x);
  for (size_t i = 0; i < x.size(); ++i) x[i] += (value[i] - x[i]) * gate[i];
  return x;
}

void FrameNetwork::run_FD1_LQ3_network(Out features) {
  const auto branch = [&](size_t index, Out out) {
    const In filtered = enhancer_[2 * index + 1](enhancer_[2 * index](features));
    return model_.enhancerDenses[index].compute(out, filtered);
  };
  const In gate = branch(0, enhancerGate_);
  const In value = branch(1, enhancerValue_);
  // Both branches have read the features by now, so they may be overwritten. The dense layer may
  // give more values than there are features; the rest are dropped.
  Put(features, value.first(features.size()));
  kernels().blend(features, gate.data(), enhancer_[0].oldestInput().data());
}

void FrameNetwork::run_frame_network(In features, int period, int coarsePitchRow, int speaker) {
  // The order is features, pitch row, coarse pitch row, and together they fill frameInputs()
  // values.
  Put(Put(Put(input_, features), model_.pitch.row(period)), model_.coarsePitch.row(coarsePitchRow));
  In x = compute_highway(0, input_);
  x = compute_highway(1, conv1_(x, SpeakerRow(model_.conv1Speaker, speaker)));
  x = compute_highway(2, conv2_(x, SpeakerRow(model_.conv2Speaker, speaker)));
  x = compute_highway(3, model_.dense1.compute(hidden_, x));
  x = model_.dense2.compute(condition_, x);
  model_.conditionA.compute(conditions_.gruA, x);
  model_.conditionB.compute(conditions_.gruB, x);
}

}  // namespace zuv::neural::lpcnet
