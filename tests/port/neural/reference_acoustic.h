// The acoustic model as formulas over the weights that its files are written from.
#pragma once

#include "port/neural/reference_math.h"
#include "voicekit/neural/block_writer.h"

namespace zuv::test::reference {

struct Encoded {
  Sequence memory;  // per symbol or, without attention, per decoder step
  Vector durations;
  std::vector<size_t> attended;
};

Encoded Encode(const nn::EncoderBlock& encoder, const std::vector<int>& ids, int speaker,
               int emotion);

class Decoder {
 public:
  Decoder(const nn::DecoderBlock& block, Sequence memory, int speaker);
  void step(const Vector& firstMask, const Vector& secondMask);

  Vector frames, alignment;
  double stop = 0;

 private:
  Vector attend(const Vector& prenet);

  const nn::DecoderBlock& block_;
  Sequence memory_;
  int speaker_;
  size_t steps_ = 0;
  Vector context_, means_;
  Sequence states_ = Sequence(3);
};

Sequence Refine(const nn::PostnetBlock& postnet, const Sequence& frames);

}  // namespace zuv::test::reference
