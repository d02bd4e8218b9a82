// Speaks one sentence with a neural model, on the calling thread. Audio leaves through the
// callbacks while the decoding goes on.
#pragma once

#include <random>

#include "port/neural/driver/frame_renderer.h"
#include "port/neural/driver/tacotron.h"

namespace zuv::neural {

// "temperature" is not among them: the one kind of attention there is has no use for it.
struct DriverOptions {
  explicit DriverOptions(const Config& config);

  int postSteps = 50;   // frames rendered per run of the postnet
  int windowSize = 20;  // frames of context on each side
  int joinFrames = 30;  // of silence, on both sides of a cut
  int maxSequenceLength = 10000;
  int maxCutPosition = 0;
  int breakMargin = 3;  // how near the end the attention must be for a stop to count
  int seed = -1;        // negative for the generator's own
  double firstDropout = 0.5;
  double secondDropout = 0.5;
  ControlParameters controls;
};

// Fills a dropout mask: an element is 0 with that probability, and else the whole part of the
// reciprocal of its chance to survive.
void DrawDropoutMask(Out mask, double probability, std::mt19937& generator);

class TacotronLPCNet {
 public:
  // `model` can speak and outlives the driver. While the driver lives, the thread treats denormal
  // numbers as zero: decaying filters would otherwise run a hundred times slower.
  TacotronLPCNet(const Tacotron& model, SynthesisCallbacks callbacks);
  ~TacotronLPCNet();
  TacotronLPCNet(const TacotronLPCNet&) = delete;
  TacotronLPCNet& operator=(const TacotronLPCNet&) = delete;

  DriverOptions& options() { return options_; }
  lpcnet::LPCNetState& vocoder() { return renderer_.vocoder(); }

  // A negative seed stands for that of the options. Throws if the model fails on the symbols.
  void synthesize(const Symbols& symbols, const Speaking& speaking, int seed = -1);

 private:
  class Pass;
  enum class PassEnd { PieceDone, GoOn, StartOver };

  // True if the piece has to be started over with the symbols that are left in it.
  bool speakPiece(Symbols& piece, bool isFirst, bool isLast);
  void pause(float seconds);

  const Tacotron& model_;
  SynthesisCallbacks callbacks_;
  DriverOptions options_;
  FrameRenderer renderer_;

  // Of the sentence being spoken.
  Speaking speaking_;
  int seed_ = -1;
  std::mt19937 generator_;
  int64_t samplePosition_ = 0;  // of what is decoded, which is ahead of what is heard
  int64_t eventSample_ = 0;     // where the last symbol event ended

  unsigned hostFloatControl_;
};

}  // namespace zuv::neural
