// The vocoder's layers. Each is built from the body of its record; one that a model lacks is empty
// and tests false. Unlike the acoustic model's, their matrices are stored input by input and their
// gates come in the order update, reset, candidate.
#pragma once

#include <cstdint>

#include "port/neural/layers/kernels.h"

namespace zuv::neural::lpcnet {

// Any other code leaves the values as they are; softmax is left to the sampling.
enum class Activation : uint8_t { Linear, Sigmoid, Tanh, Rectifier, Softmax };

void compute_activation(Out values, Activation code);

class EmbeddingLayer {
 public:
  EmbeddingLayer() = default;
  explicit EmbeddingLayer(RecordReader& in);
  // From a record that holds the table as the product of two thin matrices.
  static EmbeddingLayer Reduced(RecordReader& in);

  explicit operator bool() const { return rows_ != 0; }
  size_t rows() const { return rows_; }
  size_t dim() const { return dim_; }
  // The nearest row there is; no values if the layer is empty.
  In row(int id) const {
    const size_t index = std::min<size_t>(std::max(id, 0), rows_ - 1);
    return In(weights_).subspan(index * dim_, dim_);
  }
  void addRow(Out sums, int id) const {
    if (*this) kernels().vecadd(sums.first(dim_), row(id).data());
  }

 private:
  size_t rows_ = 0;
  size_t dim_ = 0;
  Floats weights_;
};

struct DenseLayer {
  DenseLayer() = default;
  explicit DenseLayer(RecordReader& in);

  explicit operator bool() const { return outputs() != 0; }
  size_t inputs() const { return weights.columns(); }
  size_t outputs() const { return weights.rows(); }
  // Fills the first outputs() values of `out` and returns them. `extra`, unless it is empty, is
  // added before the activation.
  Out compute(Out out, In in, In extra = {}) const;

  // Reads the weights and then the bias.
  void read(RecordReader& in, size_t inputCount, size_t outputCount);

  Activation activation = Activation::Linear;
  Matrix weights;
  Floats bias;
};

// A dense layer over the latest frames, which the caller's memory holds, oldest first.
class Conv1DLayer {
 public:
  Conv1DLayer() = default;
  explicit Conv1DLayer(RecordReader& in);

  explicit operator bool() const { return inputs_ != 0; }
  size_t inputs() const { return inputs_; }
  size_t outputs() const { return dense_.outputs(); }
  size_t memorySize() const { return dense_.inputs(); }
  Out compute(Out out, Out memory, In in, In extra = {}) const;

 private:
  size_t inputs_ = 0;
  DenseLayer dense_;
};

// The weighted sum of several tanh layers.
class MDenseLayer {
 public:
  MDenseLayer() = default;
  explicit MDenseLayer(RecordReader& in);

  explicit operator bool() const { return outputs_ != 0; }
  size_t inputs() const { return channels_.inputs(); }
  size_t outputs() const { return outputs_; }
  size_t scratchSize() const { return channels_.outputs(); }
  Out compute(Out out, In in, Out scratch) const;

 private:
  size_t outputs_ = 0;
  Activation activation_ = Activation::Linear;
  DenseLayer channels_;
  Floats factors_;
};

// Both GRUs take `sums`, what their input gives to the three gates, and use it up.

struct GRULayer {
  size_t size() const { return recurrentWeights.columns(); }
  void step(Out state, Out sums, Out scratch) const;

  Activation activation = Activation::Linear;
  // For the last of the gates: for all three, or for the candidate alone.
  Matrix inputWeights;
  Matrix recurrentWeights;
  Floats recurrentBias;
};

struct SparseGRULayer {
  size_t size() const { return bias.size() / 3; }
  void step(Out state, Out sums, Out scratch) const;

  Activation activation = Activation::Linear;
  Floats diagonal;
  SparseMatrix recurrentWeights;
  Floats bias;
};

}  // namespace zuv::neural::lpcnet
