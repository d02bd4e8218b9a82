// The vocoder's fast half: two GRUs that step once per bunch, and the heads that give each sample
// of the bunch its distribution. Nothing here allocates after construction.
#pragma once

#include "port/neural/lpcnet/frame_network.h"

namespace zuv::neural::lpcnet {

// The mu-law classes that one sample leaves behind.
struct SampleClasses {
  int signal = 0;
  int prediction = 0;  // of the sample after it
  int excitation = 0;
};

// What the heads return is valid until the next call, and the caller may overwrite it.
class SampleNetwork {
 public:
  explicit SampleNetwork(const LPCNetModel& model);

  void reset();
  // Starts a bunch from the one before it, whose classes are at the embeddings' resolution.
  void run_sample_network(const FrameConditions& frame, std::span<const SampleClasses> previous,
                          int speaker);
  // Tells the heads of the samples from `slot` on what was drawn for the sample before it.
  void advanceTo(size_t slot, int previousExcitation);

  // The mean and the scale, before their activations.
  In logistic(size_t slot);
  Out highBitLogits(size_t slot);
  Out lowBitLogits(size_t slot, int highBits);

 private:
  const LPCNetModel& model_;
  Floats stateA_, stateB_;
  Floats sums_, scratch_, between_;
  Floats headInput_, lowBitInput_, output_;
};

// The generator behind every sample: 16 bits, so that a voice always says a text the same way.
class Sampler {
 public:
  // Draws a class; `boost` sharpens the distribution. The logits are used up.
  int sample_from_pdf(Out logits, float boost);
  // Draws a sample from a logistic distribution.
  float sample_from_mol(In parameters, float temperature);

 private:
  float uniform();

  uint16_t seed_ = 21841;
};

}  // namespace zuv::neural::lpcnet
