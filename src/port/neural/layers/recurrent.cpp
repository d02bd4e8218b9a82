/*
 * Steps recurrent cells through a sequence. Each step gathers weighted input, weighted previous
 * output and biases in state.gates, squashes them there and then updates state.output.
 * Constructors consume the model in the order of their statements, so moving one read shifts all
 * that follow. A layer gives each cell a new state per sequence and hands the finished frames of
 * one level to the next.
 */
#include "port/neural/layers/recurrent.h"

#include <type_traits>

namespace zuv::neural {
namespace {

// The kernels add to what is already there, so the leftovers of the previous step must go first.
Out Cleared(Out values) {
  std::ranges::fill(values, 0.0f);
  return values;
}

void AddAffine(Out sums, const Matrix& weights, In x, In bias) {
  kernels().gemm8(sums.data(), weights, x.data());
  kernels().vecadd(sums, bias.data());
}

}  // namespace

RNNCell::RNNCell(RecordReader& in) {
  in.elementSize();  // the weights of a cell are four bytes wide whatever it says
  hidden_ = in.dimension();
  inputs_ = in.dimension();
}

void RNNCell::readBiases(RecordReader& in, size_t gateCount) {
  inputBias_ = in.floats(gateCount * hidden_);
  recurrentBias_ = in.floats(gateCount * hidden_);
}

void RNNCell::finishLstmStep(CellState& state) const {
  const auto gate = [&](size_t index) {
    return Out(state.gates).subspan(index * hidden_, hidden_);
  };
  const Out input = gate(0), forget = gate(1), fresh = gate(2), output = gate(3);
  for (const Out values : {input, forget, output}) kernels().sigmoid(values);
  kernels().tanh(fresh);
  for (size_t i = 0; i < hidden_; ++i) {
    // The old cell value is used before it is replaced. The output takes a copy because only that
    // copy goes through tanh: with input 0.5, fresh 0.8, forget 0.5 and cell 1, the cell becomes
    // 0.9 and the output 0.716 times its gate.
    state.output[i] = state.cell[i] = fresh[i] * input[i] + forget[i] * state.cell[i];
  }
  kernels().tanh(state.output);
  for (size_t i = 0; i < hidden_; ++i) state.output[i] *= output[i];
}

DenseCell::DenseCell(RecordReader& in, size_t gateCount) : RNNCell(in) {
  const size_t rows = gateCount * hidden_;
  inputWeights_ = {in.weights(rows, inputs_), rows, inputs_, Matrix::Stored::RowByRow};
  recurrentWeights_ = {in.weights(rows, hidden_), rows, hidden_, Matrix::Stored::RowByRow};
  readBiases(in, gateCount);
}

void GRUCell::forward(In x, CellState& state) const {
  const Out sums = Cleared(state.gates).first(3 * hidden_);
  // The recurrent sums stay apart from the input's because the reset gate scales only the
  // recurrent share of the candidate, its bias included.
  const Out recurrent = Out(state.gates).last(3 * hidden_);
  AddAffine(sums, inputWeights_, x, inputBias_);
  AddAffine(recurrent, recurrentWeights_, state.output, recurrentBias_);

  const Out gates = sums.first(2 * hidden_), candidate = sums.last(hidden_);
  kernels().vecadd(gates, recurrent.data());
  kernels().sigmoid(gates);
  kernels().addProduct(candidate, &gates[0], &recurrent[2 * hidden_]);
  kernels().tanh(candidate);
  // The update gate is the share of the old state that is kept: at 0.75, a state of 1 and a
  // candidate of 0 give 0.75.
  kernels().blend(state.output, &gates[hidden_], candidate.data());
}

void LSTMCell::forward(In x, CellState& state) const {
  const Out sums = Cleared(Out(state.gates).first(4 * hidden_));
  AddAffine(sums, inputWeights_, x, inputBias_);
  AddAffine(sums, recurrentWeights_, state.output, recurrentBias_);
  finishLstmStep(state);
}

BlockSparseLSTMCell::BlockSparseLSTMCell(RecordReader& in) : RNNCell(in) {
  in.skipWords(1);
  const size_t blockRows = in.dimension();
  const size_t inputIndexSize = in.count(), inputWeightCount = in.count();
  const size_t recurrentIndexSize = in.count(), recurrentWeightCount = in.count();
  const auto read = [&](size_t indexSize, size_t weightCount, size_t columns) {
    // The index precedes its weights in the model. It is read in a statement of its own because
    // C++ does not fix the order in which arguments are evaluated.
    const Table<int32_t> index = in.integers(indexSize);
    return SparseMatrix(index, in.weights(1, weightCount), 4 * hidden_, columns, blockRows);
  };
  inputWeights_ = read(inputIndexSize, inputWeightCount, inputs_);
  recurrentWeights_ = read(recurrentIndexSize, recurrentWeightCount, hidden_);
  readBiases(in, 4);
}

void BlockSparseLSTMCell::forward(In x, CellState& state) const {
  const Out sums = Cleared(Out(state.gates).first(4 * hidden_));
  kernels().calc_sparse(sums.data(), inputWeights_, x.data());
  kernels().vecadd(sums, inputBias_.data());
  kernels().calc_sparse(sums.data(), recurrentWeights_, state.output.data());
  kernels().vecadd(sums, recurrentBias_.data());
  finishLstmStep(state);
}

template <typename Cell>
RecurrentLayer<Cell>::RecurrentLayer(RecordReader& in) {
  in.elementSize();
  const size_t hidden = in.dimension();
  const size_t inputs = in.dimension();
  // Only the low byte decides, so 0x100 still means one direction.
  directions_ = (in.u32() & 0xFF) != 0 ? 2 : 1;
  const size_t levels = std::is_same_v<Cell, LSTMCell> ? in.dimension() : 1;
  for (size_t i = 0; i < levels * directions_; ++i) {
    const Cell& cell = cells_.emplace_back(in);
    // Levels after the first read the joined output of both directions: with 128 hidden values
    // each way, they must take 256 inputs.
    RequireFit(cell.hidden() == hidden && cell.inputs() == (i < directions_ ? inputs : outputs()));
  }
}

template <typename Cell>
Frames RecurrentLayer<Cell>::forward(Frames frames) const {
  const size_t length = frames.size();
  for (size_t level = 0; level < cells_.size(); level += directions_) {
    Frames out(length, outputs());
    for (size_t direction = 0; direction < directions_; ++direction) {
      const Cell& cell = cells_[level + direction];
      CellState state(cell.hidden());
      for (size_t step = 0; step < length; ++step) {
        // The backward cell starts at the last frame but writes to the frame it has read, so both
        // halves of an output frame belong to the same time.
        const size_t t = direction == 0 ? step : length - 1 - step;
        cell.forward(frames[t], state);
        Put(out[t].subspan(direction * cell.hidden()), state.output);
      }
    }
    frames = std::move(out);
  }
  return frames;
}

// The member templates are defined in this file, so each cell type that a layer is used with needs
// a line here.
template class RecurrentLayer<GRUCell>;
template class RecurrentLayer<LSTMCell>;

}  // namespace zuv::neural
