// The acoustic model's layers without memory. Each is built from its record, checked once, and only
// read from then on. Inputs must have the layer's input width.
#pragma once

#include <cstdint>
#include <vector>

#include "port/neural/layers/kernels.h"

namespace zuv::neural {

// The values are those of the block files.
enum class Activation : uint32_t { Tanh = 3, Rectifier = 4, Softplus = 8 };

// Throws std::runtime_error for any other code.
void compute_activation(Out values, Activation code);

class Embedding {
 public:
  explicit Embedding(RecordReader& in);

  size_t rows() const { return table_.size(); }
  size_t dim() const { return table_.width(); }
  // Throws std::runtime_error for an id that has no row.
  In row(int id) const;

 private:
  Frames table_;
};

class LinearLayer {
 public:
  explicit LinearLayer(RecordReader& in);

  size_t inputs() const { return weights_.columns(); }
  size_t outputs() const { return weights_.rows(); }
  // Fills the first outputs() values of `out`, and returns them.
  Out forward(Out out, In in) const;
  Frames forward(const Frames& in) const;

 private:
  Matrix weights_;
  Floats bias_;
};

// A convolution over time that keeps the number of frames.
class Conv1dLayer {
 public:
  explicit Conv1dLayer(RecordReader& in);

  size_t inputs() const { return taps_.front().columns(); }
  size_t outputs() const { return bias_.size(); }
  Frames forward(const Frames& in) const;

 private:
  std::vector<Matrix> taps_;
  Floats bias_;
  int64_t padding_;
};

class BatchNorma1d {
 public:
  explicit BatchNorma1d(RecordReader& in);

  size_t channels() const { return mean_.size(); }
  void forward(Frames& frames) const;

 private:
  Floats scale_;  // gamma over the standard deviation
  Floats beta_;
  Floats mean_;
};

// The maximum over a window that ends at the frame itself, or before it.
class MaxPool1dLayer {
 public:
  explicit MaxPool1dLayer(RecordReader& in);

  Frames forward(const Frames& in) const;

 private:
  size_t kernelSize_;
  size_t padding_;
};

class ConvBlock {
 public:
  ConvBlock(RecordReader& in, bool relu);

  size_t inputs() const { return convolution_.inputs(); }
  size_t outputs() const { return convolution_.outputs(); }
  Frames forward(const Frames& in) const;

 private:
  Conv1dLayer convolution_;
  BatchNorma1d normalisation_;
  bool relu_;
};

class HighWays {
 public:
  explicit HighWays(RecordReader& in);

  size_t width() const { return transform_.inputs(); }
  void forward(Frames& frames) const;

 private:
  LinearLayer transform_;
  LinearLayer gate_;
};

}  // namespace zuv::neural
