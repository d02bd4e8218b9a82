/*
 * Stacks the outputs of a bank of convolutions side by side, pools and projects them back to the
 * input's width, adds the input, and passes the sum through the highway layers into the GRU.
 */
#include "port/neural/layers/cbhg.h"

namespace zuv::neural {

CBHG::CBHG(RecordReader& in)
    : channels_(in.dimension()),
      bankCount_(in.dimension()),
      highwayCount_(in.count()),
      bank_(in.layers<ConvBlock>(bankCount_, /*relu=*/true)),
      pool_(in),
      firstProjection_(in, /*relu=*/true),
      secondProjection_(in, /*relu=*/false),
      highways_(in.layers<HighWays>(highwayCount_)),
      gru_(in) {
  for (const ConvBlock& block : bank_) {
    RequireFit(block.inputs() == channels_ && block.outputs() == channels_);
  }
  // The second projection must return to the input's width, because forward() adds the input to
  // its result value by value.
  RequireFit(firstProjection_.inputs() == bankCount_ * channels_ &&
             secondProjection_.inputs() == firstProjection_.outputs() &&
             secondProjection_.outputs() == channels_ && gru_.inputs() == channels_);
  for (const HighWays& highway : highways_) RequireFit(highway.width() == channels_);
}

Frames CBHG::forward(const Frames& in) const {
  Frames stacked(in.size(), bankCount_ * channels_);
  for (size_t k = 0; k < bankCount_; ++k) {
    const Frames filtered = bank_[k].forward(in);
    // Layer k fills its own columns: with 128 channels, layer 2 writes values 256 to 383 of a
    // frame.
    for (size_t t = 0; t < in.size(); ++t) Put(stacked[t].subspan(k * channels_), filtered[t]);
  }
  Frames frames = secondProjection_.forward(firstProjection_.forward(pool_.forward(stacked)));
  kernels().vecadd(frames.values(), in.values().data());
  for (const HighWays& highway : highways_) highway.forward(frames);
  return gru_.forward(std::move(frames));
}

}  // namespace zuv::neural
