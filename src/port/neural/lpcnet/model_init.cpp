// What is checked and derived once, so that running a vocoder model needs no checks.
#include <bit>
#include <cmath>

#include "port/neural/lpcnet/model.h"

namespace zuv::neural::lpcnet {
namespace {

// Of a missing layer's 0 rows it is 0.
int Log2(size_t count) { return count == 0 ? 0 : static_cast<int>(std::bit_width(count)) - 1; }

// The layer is there and takes `inputs` values. Returns how many it gives.
template <typename Layer>
size_t Through(const Layer& layer, size_t inputs) {
  // A missing layer is reported apart from one of the wrong size, so this test comes first.
  Require(static_cast<bool>(layer), "a layer is missing");
  RequireFit(layer.inputs() == inputs);
  return layer.outputs();
}

// An embedding that may be missing.
void CheckEmbedding(const EmbeddingLayer& layer, size_t dim, int bits = 0) {
  // The width must match exactly, but rows may be left over: 8 bits need at least 256.
  RequireFit(!layer || (layer.dim() == dim && layer.rows() >= size_t{1} << bits));
}

void CheckControls(const LPCNetModel& model) {
  // A smaller factor would stretch one frame to many seconds.
  constexpr float kSmallestRateFactor = 0.01f;
  // Written as what must hold, so that a NaN, for which every comparison is false, is refused too.
  Require(
      model.rateFactor >= kSmallestRateFactor && model.semitoneStep > 0 && model.pitchRange >= 0,
      "a control's scale is not above 0");
  Require(model.maxPitchPeriod > model.minPitchPeriod && model.maxPitchPeriod <= model.pitch.rows(),
          "the pitch embedding does not cover the periods");
}

size_t FirstHighway(const LPCNetModel& model) {
  // The first stage that has a highway: mode 2 has all four, mode 3 leaves out stage 0, and any
  // other mode has none.
  return model.highwayMode == 2 ? 0 : model.highwayMode == 3 ? 1 : kHighwayCount;
}

void CheckFrameNetwork(const LPCNetModel& model) {
  const auto highway = [&](size_t stage, size_t width) {
    for (const Conv1DLayer& layer : std::span(model.highways).subspan(2 * stage, 2)) {
      // compute_highway looks only at whether the gate layer is there, so a stage that the mode
      // leaves out must have no layers. The others must keep the width, because their result is
      // mixed into their input.
      RequireFit(stage < FirstHighway(model) ? !layer : Through(layer, width) == width);
    }
    return width;
  };
  // Follows run_frame_network step by step, with `width` as the number of values passed on. A
  // change to the order there must be made here too.
  size_t width = highway(0, model.frameInputs());
  width = highway(1, Through(model.conv1, width));
  width = highway(2, Through(model.conv2, width));
  width = highway(3, Through(model.dense1, width));
  width = Through(model.dense2, width);
  // These outputs are the sums of the GRU steps, so there is one value for each unit and each of
  // the three gates.
  RequireFit(Through(model.conditionA, width) == 3 * model.gruA.size() &&
             Through(model.conditionB, width) == 3 * model.gruB.size());
  CheckEmbedding(model.conv1Speaker, model.conv1.outputs());
  CheckEmbedding(model.conv2Speaker, model.conv2.outputs());

  for (size_t branch = 0; model.hasEnhancer() && branch < 2; ++branch) {
    width = Through(model.enhancerConvs[2 * branch], model.sizes.features());
    width = Through(model.enhancerConvs[2 * branch + 1], width);
    // More outputs than features are allowed, since run_FD1_LQ3_network uses only the first ones.
    RequireFit(Through(model.enhancerDenses[branch], width) >= model.sizes.features());
  }
}

// Variant 0 ends with the first dualFc layer. Variant 1 adds the gated stages and then the mix,
// and any other variant only the mix.
void CheckLogisticHead(const BunchLayers& layers, uint32_t variant, size_t stateSize) {
  const auto through = [](const auto& layer, size_t inputs) {
    RequireFit(layer.outputs() <= kMaxHeadWidth);
    return Through(layer, inputs);
  };
  size_t width = through(layers.dualFc[0], stateSize);
  for (size_t stage = 0; variant == 1 && stage < layers.gates.size(); ++stage) {
    // Gate and value read the same input and must be equally wide; that width is the next stage's
    // input.
    RequireFit(through(layers.gates[stage], width) == through(layers.values[stage], width));
    width = layers.values[stage].outputs();
  }
  if (variant != 0) width = through(layers.mix, width);
  RequireFit(width >= 2);
}

void CheckSampleNetwork(const LPCNetModel& model) {
  const size_t sizeA = model.gruA.size(), sizeB = model.gruB.size();
  const Matrix& input = model.gruB.inputWeights;
  // The second GRU reads the first one's state, through the layer between them if there is one.
  RequireFit(input.columns() == (model.betweenGrus ? Through(model.betweenGrus, sizeA) : sizeA) &&
             input.rows() == model.inputGates() * sizeB);
  CheckEmbedding(model.gruASpeaker, 3 * sizeA);
  CheckEmbedding(model.gruBSpeaker, 3 * sizeB);

  const int highBits = model.bits - model.lowBits;
  for (const BunchLayers& layers : std::span(model.bunch).first(model.bunchSize)) {
    for (const EmbeddingLayer* layer : {&layers.signal, &layers.prediction, &layers.excitation}) {
      // A table needs no more rows than there are classes, hence the smaller of the two counts.
      CheckEmbedding(*layer, model.inputGates() * sizeA, std::min(model.embeddingBits, model.bits));
    }
    CheckEmbedding(layers.previousSample, sizeB);
    if (model.samplesLogistic()) {
      CheckLogisticHead(layers, model.variant, sizeB);
      continue;
    }
    RequireFit(Through(layers.dualFc[0], sizeB) >= size_t{1} << highBits);
    // Without a second half the class is drawn whole: lowBits is 0 and highBits equals bits.
    if (!layers.dualFc[1]) continue;
    RequireFit(Through(layers.dualFc[1], sizeB) >= size_t{1} << model.lowBits);
    CheckEmbedding(layers.highBits, sizeB, highBits);
  }
}

void CheckLogisticCount(LPCNetModel& model) {
  if (!model.logisticOutput()) return;
  // A count of 0 is worked out from the outputs of the mix. Two outputs need a case of their own,
  // as 2 / 3 would be 0; 3 outputs give 1, and 6 give 2, which is refused below.
  if (model.logisticCount == 0) {
    const size_t outputs = model.bunch[0].mix.outputs();
    Require(outputs > 0, "a layer is missing");
    model.logisticCount = outputs == 2 ? 1 : static_cast<uint32_t>(outputs / 3);
  }
  if (model.logisticCount != 1) throw ReportedError("support only single logistic, not MoL");
}

void DeriveBits(LPCNetModel& model) {
  while (model.bunchSize < kMaxBunch && model.bunch[model.bunchSize].dualFc[0]) ++model.bunchSize;
  // The count above stops at the first sample without a dualFc layer, so layers after a gap are
  // not used.
  Require(model.bunchSize > 0, "a layer is missing");
  const BunchLayers& first = model.bunch[0];
  model.embeddingBits = Log2(first.excitation.rows());
  model.previousSampleBits = Log2(model.bunch[1].previousSample.rows());
  if (model.logisticOutput()) {
    // A logistic head's width says nothing about the classes, so the embeddings decide.
    model.bits = std::max(model.embeddingBits, model.previousSampleBits);
  } else {
    model.lowBits = Log2(first.dualFc[1].outputs());
    // Outputs of 64 and 16 make 6 + 4 = 10 bits. Log2 rounds down, so outputs beyond a power of
    // two add none.
    model.bits = Log2(first.dualFc[0].outputs()) + model.lowBits;
  }
  // This also keeps the largest class, 65535, within the encode table's 16 bits.
  Require(model.bits <= 16, "there are more classes than samples");
}

// Finer scales are compressed less, or their classes near zero would be narrower than a sample.
double MuLawRange(int bits) {
  // This gives 256 for 8 bits, 384 for 10, about 164 for 11 and about 68 for 12. The floor of 2
  // keeps the logarithm, which is divided by, above 0 even for 0 bits.
  const double share = bits == 10 ? 0.375 : bits == 11 ? 0.08 : bits == 12 ? 0.0165 : 1;
  return std::max(share * (1 << bits), 2.0);
}

void CompleteMuLawTables(LPCNetModel& model) {
  const int classes = 1 << model.bits, half = classes / 2;
  const double range = MuLawRange(model.bits);
  // The last entry belongs to the loudest positive sample, so a 0 there marks a table that was not
  // filled in.
  if (model.encodeTable.empty() || model.encodeTable.back() == 0) {
    model.encodeTable.clear();
    for (int sample = INT16_MIN; sample <= INT16_MAX; ++sample) {
      const double level = std::log(1 + (range - 1) * std::abs(sample) / 32768) / std::log(range);
      // With 8 bits, sample 0 gets class 128 and -32768 gets class 0. 32767 would round to 256, so
      // the clamp brings it back to 255.
      const int step = static_cast<int>(std::floor(std::copysign(level, sample) * half + 0.5));
      model.encodeTable.push_back(static_cast<uint16_t>(std::clamp(step + half, 0, classes - 1)));
    }
  }
  // The first entry is the most negative sample, so here too a 0 means an unfilled table.
  if (model.expandTable.empty() || model.expandTable.front() == 0) {
    model.expandTable.clear();
    for (int step = -half; step < classes - half; ++step) {
      // With 8 bits, class 0 gives -pcmScale, class 128 gives 0 and class 255 about 0.957 of
      // pcmScale. The max avoids a division by 0 when there is only one class.
      const double level = std::exp(std::log(range) * std::abs(step) / std::max(half, 1)) - 1;
      const double sample = model.pcmScale / (range - 1) * level;
      model.expandTable.push_back(static_cast<float>(step < 0 ? -sample : sample));
    }
  }
  // Tables that came with the model are held to this as well. The expand table may be longer than
  // needed.
  Require(std::ranges::max(model.encodeTable) < classes && std::ssize(model.expandTable) >= classes,
          "the mu-law tables do not match the classes");
}

}  // namespace

// The order matters: the sizes set the widths that the checks expect, and DeriveBits finds the
// bunch size and bits that CheckSampleNetwork and the mu-law tables use.
void init_model(LPCNetModel& model) {
  model.sizes = model.sampleRate == 16000 ? k16kHz : k24kHz;
  CheckLogisticCount(model);
  DeriveBits(model);
  CheckControls(model);
  CheckFrameNetwork(model);
  CheckSampleNetwork(model);

  // A silence frame must not count as the start of speech.
  for (size_t frame = 0; frame < Settings::kSilenceFrameCount; ++frame) {
    // The energy is the first value of each frame. One above the threshold is set to 1 below it;
    // one equal to it stays.
    float& energy = model.silenceFrames[frame * model.inputFeatures()];
    if (energy > model.silenceThreshold) energy = model.silenceThreshold - 1;
  }
  CompleteMuLawTables(model);
  // Enough to fill the memory of every convolution.
  const bool hasHighways = FirstHighway(model) < kHighwayCount;
  // The result is 4 for a plain model, 12 with highways, 8 with the enhancer alone and 16 with
  // both.
  model.warmUpFrames = 4 + (hasHighways ? 8 : 0) + (model.hasEnhancer() ? 4 : 0);
  model.common = CommonState(model.sizes);
  if (model.toneRemover != 0) model.toneSearches = MakeToneSearches();
}

}  // namespace zuv::neural::lpcnet
