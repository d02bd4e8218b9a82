// Refines a run of decoded frames, each from its neighbours on both sides.
#pragma once

#include <vector>

#include "port/neural/acoustic/block_file.h"

namespace zuv::neural {

class Postnet {
 public:
  explicit Postnet(RecordReader& in);

  size_t channels() const { return convolutions_.front().inputs(); }
  Frames forward(const Frames& in) const;

 private:
  static constexpr size_t kLayerCount = 5;

  Frames layer(size_t index, const Frames& in) const;

  Activation activation_;
  std::vector<Conv1dLayer> convolutions_;
  std::vector<BatchNorma1d> normalisations_;
};

}  // namespace zuv::neural
