#include "port/neural/acoustic/postnet.h"

namespace zuv::neural {

Postnet::Postnet(RecordReader& in) {
  FileHeader{in};
  in.elementSize();
  in.skipWords(2);
  activation_ = in.read<Activation>();
  in.skipWords(1);
  convolutions_ = in.layers<Conv1dLayer>(kLayerCount);
  normalisations_ = in.layers<BatchNorma1d>(kLayerCount);

  // The inner layers are added to each other, and the last one to the input.
  const size_t inner = convolutions_.front().outputs();
  for (size_t k = 0; k < kLayerCount; ++k) {
    const size_t outputs = k + 1 < kLayerCount ? inner : channels();
    RequireFit((k == 0 || convolutions_[k].inputs() == inner) &&
               convolutions_[k].outputs() == outputs && normalisations_[k].channels() == outputs);
  }
}

Frames Postnet::layer(size_t index, const Frames& in) const {
  Frames out = convolutions_[index].forward(in);
  normalisations_[index].forward(out);
  if (index + 1 < kLayerCount) compute_activation(out.values(), activation_);
  return out;
}

Frames Postnet::forward(const Frames& in) const {
  Frames sum = layer(0, in);
  for (size_t k = 1; k + 1 < kLayerCount; ++k) {
    kernels().vecadd(sum.values(), layer(k, sum).values().data());
  }
  Frames out = layer(kLayerCount - 1, sum);
  kernels().vecadd(out.values(), in.values().data());
  // The decoder works on features four times their size.
  for (float& value : out.values()) value *= 0.25f;
  return out;
}

}  // namespace zuv::neural
