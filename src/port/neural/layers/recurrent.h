// The acoustic model's recurrent cells, and the layers that run them over a sequence. Cells are
// only read: what changes from step to step is in the caller's CellState.
#pragma once

#include <vector>

#include "port/neural/layers/kernels.h"

namespace zuv::neural {

struct CellState {
  explicit CellState(size_t hidden = 0) : output(hidden), cell(hidden), gates(6 * hidden) {}

  Floats output;
  Floats cell;   // of an LSTM
  Floats gates;  // room to work in
};

class RNNCell {
 public:
  virtual ~RNNCell() = default;

  size_t hidden() const { return hidden_; }
  size_t inputs() const { return inputs_; }
  // One step over the first inputs() values of `x`.
  virtual void forward(In x, CellState& state) const = 0;

 protected:
  explicit RNNCell(RecordReader& in);
  void readBiases(RecordReader& in, size_t gateCount);
  // Turns the summed gates (input, forget, cell, output) into the new state.
  void finishLstmStep(CellState& state) const;

  size_t hidden_;
  size_t inputs_;
  Floats inputBias_;
  Floats recurrentBias_;
};

class DenseCell : public RNNCell {
 protected:
  DenseCell(RecordReader& in, size_t gateCount);

  Matrix inputWeights_;
  Matrix recurrentWeights_;
};

// Gate order: reset, update, candidate.
class GRUCell final : public DenseCell {
 public:
  explicit GRUCell(RecordReader& in) : DenseCell(in, 3) {}
  void forward(In x, CellState& state) const override;
};

class LSTMCell final : public DenseCell {
 public:
  explicit LSTMCell(RecordReader& in) : DenseCell(in, 4) {}
  void forward(In x, CellState& state) const override;
};

class BlockSparseLSTMCell final : public RNNCell {
 public:
  explicit BlockSparseLSTMCell(RecordReader& in);
  void forward(In x, CellState& state) const override;

 private:
  SparseMatrix inputWeights_;
  SparseMatrix recurrentWeights_;
};

// Stacked cells. An output frame holds the forward state and then, if there is one, the backward.
template <typename Cell>
class RecurrentLayer {
 public:
  explicit RecurrentLayer(RecordReader& in);

  size_t inputs() const { return cells_.front().inputs(); }
  size_t outputs() const { return cells_.back().hidden() * directions_; }
  Frames forward(Frames frames) const;

 private:
  size_t directions_;
  std::vector<Cell> cells_;  // of each level the forward one, then the backward one
};

using GRULayer = RecurrentLayer<GRUCell>;
using LSTMLayer = RecurrentLayer<LSTMCell>;

}  // namespace zuv::neural
