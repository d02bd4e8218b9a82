/*
 * Reads layers from their records and computes them on buffers that the caller owns, so a layer
 * does not change while it runs. The dense layer is the core: a convolution is one over remembered
 * frames, and MDenseLayer mixes the channels of one. For a GRU, the caller fills the sums with
 * what the input gives, and step adds the recurrent product and updates the state in place. Each
 * constructor must read the fields in the order the record stores them.
 */
#include "port/neural/lpcnet/layers.h"

namespace zuv::neural::lpcnet {
namespace {

// Each gate has `size` values: with 16 units, update is 0 to 15, reset 16 to 31 and candidate 32
// to 47. Reset scales the recurrent product and not the state, so one product serves all three
// gates.
void UpdateState(Out state, Out sums, In recurrent, Activation activation) {
  if (activation == Activation::Tanh)
    return kernels().gruGates(state, sums.data(), recurrent.data());
  const size_t size = state.size();
  const Out gates = sums.first(2 * size), candidate = sums.subspan(2 * size, size);
  kernels().vecadd(gates, recurrent.data());
  kernels().sigmoid(gates);
  kernels().addProduct(candidate, &gates[size], &recurrent[2 * size]);
  compute_activation(candidate, activation);
  kernels().blend(state, &gates[0], candidate.data());
}

}  // namespace

void compute_activation(Out values, Activation code) {
  if (code == Activation::Sigmoid) kernels().sigmoid(values);
  if (code == Activation::Tanh) kernels().tanh(values);
  if (code == Activation::Rectifier) Rectify(values);
}

// Members are initialised in the order of their declaration, so rows_, dim_ and weights_ must stay
// declared as the record stores them.
EmbeddingLayer::EmbeddingLayer(RecordReader& in)
    : rows_(in.dimension()), dim_(in.dimension()), weights_(in.weights(rows_, dim_).copy()) {}

EmbeddingLayer EmbeddingLayer::Reduced(RecordReader& in) {
  // The product can be far larger than the record: 4096 classes by 1536 gates are 6 million.
  constexpr size_t kLargestTable = 1 << 24;
  EmbeddingLayer layer;
  layer.rows_ = in.dimension();
  const size_t rank = in.dimension();
  layer.dim_ = in.dimension();
  Require(layer.rows_ * layer.dim_ <= kLargestTable, "a reduced embedding is too large");
  const Floats left = in.weights(layer.rows_, rank).copy();
  const Matrix right(in.weights(rank, layer.dim_), layer.dim_, rank,
                     Matrix::Stored::ColumnByColumn);
  layer.weights_.resize(layer.rows_ * layer.dim_);
  for (size_t row = 0; row < layer.rows_; ++row) {
    // Multiplies out one row of the table, so that later lookups are the same as in a plain
    // embedding.
    kernels().gemm8(&layer.weights_[row * layer.dim_], right, &left[row * rank]);
  }
  return layer;
}

DenseLayer::DenseLayer(RecordReader& in) : activation(in.read<Activation>()) {
  // Read in a statement of its own, since the order in which a call's arguments are evaluated is
  // not fixed.
  const size_t inputCount = in.dimension();
  read(in, inputCount, in.dimension());
}

void DenseLayer::read(RecordReader& in, size_t inputCount, size_t outputCount) {
  weights = {in.weights(inputCount, outputCount), outputCount, inputCount,
             Matrix::Stored::ColumnByColumn};
  bias = in.floats(outputCount);
}

Out DenseLayer::compute(Out out, In in, In extra) const {
  out = out.first(outputs());
  // The product is added to what is already there, so the bias goes in first.
  Put(out, bias);
  kernels().gemm8(out.data(), weights, in.data());
  if (!extra.empty()) kernels().vecadd(out, extra.data());
  compute_activation(out, activation);
  return out;
}

Conv1DLayer::Conv1DLayer(RecordReader& in) {
  dense_.activation = in.read<Activation>();
  const size_t kernelSize = in.dimension();
  inputs_ = in.dimension();
  dense_.read(in, kernelSize * inputs_, in.dimension());
}

Out Conv1DLayer::compute(Out out, Out memory, In in, In extra) const {
  // With 3 frames of 20 inputs, values 20 to 59 move down to 0 to 39 and the new frame takes 40 to
  // 59. Each call thus counts as one frame.
  std::shift_left(memory.begin(), memory.end(), inputs_);
  Put(memory.last(inputs_), in.first(inputs_));
  return dense_.compute(out, memory, extra);
}

MDenseLayer::MDenseLayer(RecordReader& in) : activation_(in.read<Activation>()) {
  const size_t inputCount = in.dimension();
  const size_t channelCount = in.dimension();
  outputs_ = in.dimension();
  // Each channel is a tanh layer, whose activation is left to the mixing.
  channels_.read(in, inputCount, channelCount * outputs_);
  factors_ = in.floats(channelCount * outputs_);
}

Out MDenseLayer::compute(Out out, In in, Out scratch) const {
  const In channels = channels_.compute(scratch, in);
  out = out.first(outputs_);
  kernels().mixTanh(out, channels.data(), factors_.data(), channels.size() / outputs_);
  compute_activation(out, activation_);
  return out;
}

void GRULayer::step(Out state, Out sums, Out scratch) const {
  Put(scratch, recurrentBias);
  // Taken from the old state, which UpdateState then overwrites.
  kernels().gemm8(scratch.data(), recurrentWeights, state.data());
  UpdateState(state, sums, scratch, activation);
}

void SparseGRULayer::step(Out state, Out sums, Out scratch) const {
  kernels().sparseRecurrent(scratch.first(bias.size()), recurrentWeights, bias.data(),
                            diagonal.data(), state);
  UpdateState(state, sums, scratch, activation);
}

}  // namespace zuv::neural::lpcnet
