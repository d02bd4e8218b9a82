// One run of the encoder and the decoder over a piece of a sentence. A piece takes more than one
// only when the attention gets stuck.
#pragma once

#include "port/neural/driver/attention_watch.h"
#include "port/neural/driver/driver.h"
#include "port/neural/driver/frame_stream.h"

namespace zuv::neural {

class TacotronLPCNet::Pass {
 public:
  Pass(TacotronLPCNet& driver, Symbols& piece);

  // Unless the piece is done, it is left with the symbols that are still to be spoken.
  PassEnd run();

 private:
  int64_t maxFrames() const;
  // Returns the symbol that the step attends to.
  size_t decodeStep();
  void announceSymbolsBefore(size_t symbol);
  void queueFrames(size_t symbol);
  bool onlyTheEndFollows(size_t restartPoint) const;
  PassEnd giveUpAt(size_t symbol, size_t restartPoint);
  bool decoderStops() const;

  TacotronLPCNet& driver_;
  const Tacotron& model_;
  Symbols& piece_;
  Encoding encoding_;
  Decoder_State state_;
  DropoutMasks masks_;
  FrameStream frames_;
  int64_t framesPerStep_;
  int64_t lastEvent_ = -1;  // the first symbol that has had no event, once there was a step
  // A break that waits for the attention to get past it; none while the symbol is 0.
  size_t breakSymbol_ = 0;
  size_t breakFrame_ = 0;
};

}  // namespace zuv::neural
