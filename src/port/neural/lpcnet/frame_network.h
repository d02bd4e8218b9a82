// The vocoder's slow half: once per frame it turns the features into what the samples depend on.
#pragma once

#include "port/neural/lpcnet/model.h"

namespace zuv::neural::lpcnet {

struct FrameConditions {
  Floats gruA, gruB;  // what the frame gives to the gates of each GRU
  // The convolutions look two frames ahead, so these are of the frame before last.
  Lpc lpc{};
  float pitchCorrelation = 0;
};

class FrameNetwork {
 public:
  explicit FrameNetwork(const LPCNetModel& model);

  // Clears the memories of the convolutions. The delay lines are left to the warm-up.
  void reset();
  // `features` are at the model's own rate, with the period in range; the enhancer rewrites them.
  // A negative speaker is none.
  void run(Out features, int coarsePitchRow, int speaker);
  const FrameConditions& conditions() const { return conditions_; }

 private:
  class Convolution {
   public:
    explicit Convolution(const Conv1DLayer& layer)
        : layer_(&layer), memory_(layer.memorySize()), output_(layer.outputs()) {}

    Out operator()(In in, In extra = {}) { return layer_->compute(output_, memory_, in, extra); }
    In oldestInput() const { return In(memory_).first(layer_->inputs()); }
    void reset() { std::ranges::fill(memory_, 0.0f); }

   private:
    const Conv1DLayer* layer_;
    Floats memory_;
    Floats output_;
  };

  template <typename T>
  class TwoFrameDelay {
   public:
    T operator()(const T& newest) { return std::exchange(older_, std::exchange(newer_, newest)); }

   private:
    T older_{}, newer_{};
  };

  Out compute_highway(size_t stage, Out x);
  void run_FD1_LQ3_network(Out features);
  void run_frame_network(In features, int period, int coarsePitchRow, int speaker);

  const LPCNetModel& model_;
  Convolution conv1_, conv2_;
  std::vector<Convolution> highways_, enhancer_;
  Floats input_, hidden_, condition_, enhancerGate_, enhancerValue_;
  TwoFrameDelay<int> periodDelay_;
  TwoFrameDelay<Lpc> lpcDelay_;
  TwoFrameDelay<float> correlationDelay_;
  FrameConditions conditions_;
};

// No values for a negative speaker, or if the model lacks the embedding.
inline In SpeakerRow(const EmbeddingLayer& layer, int speaker) {
  return speaker < 0 ? In() : layer.row(speaker);
}

}  // namespace zuv::neural::lpcnet
