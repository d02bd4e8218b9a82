// The encoder's core: a bank of convolutions, highway layers and a GRU.
#pragma once

#include <vector>

#include "port/neural/layers/feed_forward.h"
#include "port/neural/layers/recurrent.h"

namespace zuv::neural {

class CBHG {
 public:
  explicit CBHG(RecordReader& in);

  size_t inputs() const { return channels_; }
  size_t outputs() const { return gru_.outputs(); }
  Frames forward(const Frames& in) const;

 private:
  // In the order of the record.
  size_t channels_;
  size_t bankCount_;
  size_t highwayCount_;
  std::vector<ConvBlock> bank_;
  MaxPool1dLayer pool_;
  ConvBlock firstProjection_;
  ConvBlock secondProjection_;
  std::vector<HighWays> highways_;
  GRULayer gru_;
};

}  // namespace zuv::neural
