/*
 * Reads the layers' weights from a record and applies them to frames. Constructors consume the
 * fields in the order in which they are stored, so the reads must not be rearranged. The matrix
 * kernels add to their output, which is why the linear and convolution layers write the bias there
 * first. The larger blocks chain these layers and check that the widths fit, so that forward()
 * need not.
 */
#include "port/neural/layers/feed_forward.h"

#include <cmath>

namespace zuv::neural {
namespace {

float Softplus(float x) {
  // From here on log(1 + e^x) is x in single precision, and e^x soon overflows.
  constexpr float kLinearFrom = 20;
  // log1p keeps small results: at -20, 1 + e^x rounds to 1 in single precision and a plain log
  // would give 0 instead of about 2e-9.
  return x > kLinearFrom ? x : std::log1p(std::exp(x));
}

}  // namespace

void compute_activation(Out values, Activation code) {
  switch (code) {
    case Activation::Tanh:
      return kernels().tanh(values);
    case Activation::Rectifier:
      return Rectify(values);
    case Activation::Softplus:
      for (float& value : values) value = Softplus(value);
      return;
  }
  // Reached when a number without an enumerator was cast to Activation.
  throw std::runtime_error("Unsupported Activation:compute_activation");
}

Embedding::Embedding(RecordReader& in) {
  const size_t rows = in.dimension();
  const size_t dim = in.dimension();
  table_ = Frames(in.weights(rows, dim).copy(), dim);
}

In Embedding::row(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= rows()) {
    throw std::runtime_error("Embedding input id exceeds maximum");
  }
  return table_[id];
}

LinearLayer::LinearLayer(RecordReader& in) {
  const size_t elementSize = in.elementSize();
  const size_t rows = in.dimension();
  const size_t columns = in.dimension();
  // The low byte alone is the flag: 0x101 means a bias, 0x100 none.
  const bool hasBias = (in.u32() & 0xFF) != 0;
  weights_ = {in.weights(rows, columns, elementSize), rows, columns, Matrix::Stored::RowByRow};
  // A missing bias becomes zeros, so forward() needs no second path.
  bias_ = hasBias ? in.floats(rows, elementSize) : Floats(rows);
}

Out LinearLayer::forward(Out out, In in) const {
  // Overwrites what `out` held. `out` must not overlap `in`, which is read only afterwards.
  Put(out, bias_);
  kernels().gemm8(out.data(), weights_, in.data());
  return out.first(outputs());
}

Frames LinearLayer::forward(const Frames& in) const {
  Frames out(in.size(), outputs());
  for (size_t t = 0; t < in.size(); ++t) forward(out[t], in[t]);
  return out;
}

Conv1dLayer::Conv1dLayer(RecordReader& in) {
  const size_t elementSize = in.elementSize();
  const bool hasBias = in.u32() != 0;
  const size_t inputs = in.dimension();
  const size_t outputs = in.dimension();
  const size_t kernelSize = in.dimension();
  padding_ = in.i32();
  for (size_t tap = 0; tap < kernelSize; ++tap) {
    // The record is read with a row per input. Taken column by column, the same numbers form the
    // outputs by inputs matrix without being moved.
    taps_.emplace_back(in.weights(inputs, outputs, elementSize), outputs, inputs,
                       Matrix::Stored::ColumnByColumn);
  }
  bias_ = hasBias ? in.floats(outputs, elementSize) : Floats(outputs);
}

Frames Conv1dLayer::forward(const Frames& in) const {
  const int64_t length = std::ssize(in);
  Frames out(length, outputs());
  for (int64_t t = 0; t < length; ++t) Put(out[t], bias_);
  // Tap by tap, so that a tap's weights stay in the cache for all frames.
  for (int64_t tap = 0; tap < std::ssize(taps_); ++tap) {
    const int64_t shift = tap - padding_;
    // Frames outside the sequence count as zero. With three taps and padding 1 the shifts are -1,
    // 0 and 1: tap 0 starts at frame 1, and tap 2 stops one frame before the end.
    for (int64_t t = std::max<int64_t>(0, -shift); t < std::min(length, length - shift); ++t) {
      kernels().gemm_t(out[t].data(), taps_[tap], in[t + shift].data());
    }
  }
  return out;
}

BatchNorma1d::BatchNorma1d(RecordReader& in) {
  const size_t elementSize = in.elementSize();
  const size_t channels = in.dimension();
  const float epsilon = in.f32();
  scale_ = in.floats(channels, elementSize);
  beta_ = in.floats(channels, elementSize);
  mean_ = in.floats(channels, elementSize);
  const Floats variance = in.floats(channels, elementSize);
  // Folds the deviation into gamma once, so that forward() needs no root or division. Epsilon
  // keeps the divisor above zero for a channel of no variance.
  for (size_t c = 0; c < channels; ++c) scale_[c] *= 1 / std::sqrt(variance[c] + epsilon);
}

void BatchNorma1d::forward(Frames& frames) const {
  for (size_t t = 0; t < frames.size(); ++t) {
    const Out x = frames[t];
    for (size_t c = 0; c < x.size(); ++c) {
      x[c] = static_cast<float>(double{scale_[c]} * (x[c] - mean_[c]) + beta_[c]);
    }
  }
}

MaxPool1dLayer::MaxPool1dLayer(RecordReader& in) {
  in.elementSize();
  kernelSize_ = in.count();
  in.skipWords(1);
  padding_ = in.count();
  in.skipWords(1);
  // The window of frame t ends at t - padding + kernel size - 1, which this keeps from passing t.
  Require(kernelSize_ <= padding_ + 1, "a pool window reaches past its frame");
}

Frames MaxPool1dLayer::forward(const Frames& in) const {
  // The maxima start from the frame's own values and are taken over `in`, so that a maximum
  // already written does not spread to later frames.
  Frames out = in;
  for (size_t t = 0; t < in.size(); ++t) {
    const Out largest = out[t];
    // Both bounds avoid going below zero in unsigned arithmetic. With kernel size 2 and padding 1,
    // frame 5 looks at frames 4 and 5, and frame 0 at itself.
    for (size_t j = t - std::min(t, padding_); j + padding_ < t + kernelSize_; ++j) {
      const In other = in[j];
      for (size_t c = 0; c < other.size(); ++c) largest[c] = std::max(largest[c], other[c]);
    }
  }
  return out;
}

ConvBlock::ConvBlock(RecordReader& in, bool relu)
    : convolution_(in), normalisation_(in), relu_(relu) {
  RequireFit(normalisation_.channels() == outputs());
}

Frames ConvBlock::forward(const Frames& in) const {
  Frames out = convolution_.forward(in);
  normalisation_.forward(out);
  if (relu_) Rectify(out.values());
  return out;
}

HighWays::HighWays(RecordReader& in) : transform_(in), gate_(in) {
  RequireFit(transform_.outputs() == width() && gate_.inputs() == width() &&
             gate_.outputs() == width());
}

void HighWays::forward(Frames& frames) const {
  // Both layers must read the frames before the loop overwrites them.
  Frames transformed = transform_.forward(frames);
  Frames gates = gate_.forward(frames);
  Rectify(transformed.values());
  kernels().sigmoid(gates.values());
  const Out x = frames.values();
  for (size_t i = 0; i < x.size(); ++i) {
    const double gate = gates.values()[i];
    // A gate of 0 keeps the input and 1 takes the transformed value: at 0.25, an input of 2 and a
    // transformed 6 give 3.
    x[i] = static_cast<float>((1 - gate) * x[i] + gate * transformed.values()[i]);
  }
}

}  // namespace zuv::neural
