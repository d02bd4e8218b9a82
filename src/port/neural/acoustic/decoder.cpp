/*
 * Loads a decoder and runs it one step at a time, each step turning the previous frames into the
 * next ones. An attentive decoder chooses its part of the memory by attention and predicts when to
 * stop; the other kind consumes the memory slice by slice and stops at the last. Both share one
 * work buffer, whose layout changes several times within a step, so the order of the writes
 * matters. Loading follows the order of the record, since each part reads from where the last one
 * ended.
 */
#include "port/neural/acoustic/decoder.h"

#include <cstdio>

namespace zuv::neural {
namespace {

constexpr uint32_t kGruKind = 1;
constexpr uint32_t kLstmKind = 2;
constexpr uint32_t kMolAttentionKind = 4;
constexpr int32_t kBlockSparseCells = 2;
// Version 1.1.0 keeps room in the attention cell's input that nothing fills.
constexpr size_t kUnusedInputsOf110 = 16;

uint32_t ReadKind(RecordReader& in) {
  constexpr size_t kReservedWords = 16;
  const uint32_t kind = in.u32();
  in.skipWords(kReservedWords);
  return kind;
}

void ReportUnknown(const char* what) {
  std::fprintf(stderr, "-------------- This %s is not implemented!!! ---------------\n", what);
}

void transpose(Out to, In from, size_t rows, size_t columns) {
  // With 2 rows and 3 columns, source index 4 is row 1, column 1, and goes to 1 * 2 + 1 = 3.
  for (size_t i = 0; i < from.size(); ++i) to[i % columns * rows + i / columns] = from[i];
}

}  // namespace

DecoderCell::Header::Header(RecordReader& in) {
  zeroInputs = FileHeader(in).version == Version("1.1.0") ? kUnusedInputsOf110 : 0;
  // The value is dropped; the call is there to move the reader on.
  in.elementSize();
  projectionRows = in.dimension();
  encoderSize = in.u32();
  projectionColumns = in.dimension();
  in.skipWords(2);
  attentive = in.i32() > 0;
  cellKind = in.i32();
}

DecoderCell::DecoderCell(RecordReader& in, bool hasSpeakerEmbedding) : header_(in), prenet_(in) {
  if (isAttentive()) loadAttention(in);
  loadCells(in);
  if (isAttentive()) stopProjection_.emplace(in);
  frameProjection_.emplace(in);
  // Only the attention cell is told the speaker, so a decoder without one may lack the table.
  if (hasSpeakerEmbedding && isAttentive()) speakers_.emplace(in);
  // One step must fill the projection's matrix exactly, and the prenet reads its input from those
  // same values, so it cannot want more of them.
  RequireFit(valuesPerStep() == header_.projectionRows * header_.projectionColumns &&
             prenet_.inputs() <= valuesPerStep());
  // The width checks dereference the optional parts, so they wait until it is known that the
  // decoder can run.
  if (canRun()) checkWidths();
}

void DecoderCell::loadAttention(RecordReader& in) {
  const uint32_t kind = ReadKind(in);
  // An unknown kind leaves the pointer empty, which is then reported instead of thrown.
  if (kind == kGruKind) attentionRnn_ = std::make_unique<GRUCell>(in);
  if (kind == kLstmKind) attentionRnn_ = std::make_unique<LSTMCell>(in);
  if (!attentionRnn_) ReportUnknown("rnn cell");
  if (ReadKind(in) == kMolAttentionKind) attention_.emplace(in);
  if (!attention_) ReportUnknown("attention");
}

void DecoderCell::loadCells(RecordReader& in) {
  if (header_.cellKind < 0 || header_.cellKind > kBlockSparseCells) {
    return ReportUnknown("attention");
  }
  if (header_.cellKind == kBlockSparseCells) {
    lstm1_ = std::make_unique<BlockSparseLSTMCell>(in);
    lstm2_ = std::make_unique<BlockSparseLSTMCell>(in);
    return;
  }
  // Here the plain cells are preceded by four words that are passed over and a layer count, which
  // must match the two cells loaded below.
  if (!isAttentive()) {
    in.skipWords(4);
    Require(in.i32() == 2, "the decoder does not have two layers");
  }
  lstm1_ = std::make_unique<LSTMCell>(in);
  lstm2_ = std::make_unique<LSTMCell>(in);
}

void DecoderCell::checkWidths() const {
  if (!isAttentive()) {
    // The first cell's input is the prenet's output plus a slice of memory; the strict comparison
    // makes sure that the slice is not empty.
    RequireFit(lstm1_->inputs() > prenet_.outputs() && lstm2_->inputs() == lstm1_->hidden() &&
               frameProjection_->inputs() == lstm2_->hidden() + memoryWidth());
    return;
  }
  const size_t width = lstm1_->inputs();
  RequireFit(attentionRnn_->inputs() == prenet_.outputs() + header_.encoderSize +
                                            (speakers_ ? speakers_->dim() : 0) +
                                            header_.zeroInputs &&
             attention_->inputs() == attentionRnn_->hidden());
  // Each cell's output is added onto its own input, so both cells must keep one width throughout.
  RequireFit(width >= attentionRnn_->hidden() && contextWidth() <= header_.encoderSize &&
             lstm1_->hidden() == width && lstm2_->inputs() == width && lstm2_->hidden() == width);
  RequireFit(stopProjection_->inputs() == contextWidth() + width &&
             frameProjection_->inputs() == contextWidth() + width);
}

size_t DecoderCell::memoryWidth() const {
  return isAttentive() ? header_.encoderSize : lstm1_->inputs() - prenet_.outputs();
}

Decoder_State DecoderCell::getDecoderState(const Frames& memory) const {
  Decoder_State state;
  if (!canRun()) return state;
  state.frames.resize(valuesPerStep());
  state.lstm1 = CellState(lstm1_->hidden());
  state.lstm2 = CellState(lstm2_->hidden());
  state.prenetHidden.resize(prenet_.hiddenWidth());
  // One buffer serves as input to every layer in turn, so it takes the size of the largest.
  size_t widest = std::max(lstm1_->inputs(), frameProjection_->inputs());
  if (isAttentive()) {
    state.attention = attention_->startOver(memory);
    state.attentionRnn = CellState(attentionRnn_->hidden());
    // Holds the stop value and then the frames, one after the other.
    state.projected.resize(std::max(valuesPerStep(), stopProjection_->outputs()));
    widest = std::max(widest, attentionRnn_->inputs());
  }
  state.buffer.resize(widest);
  return state;
}

// Returns false, with the state untouched, when the decoder cannot run, the memory has the wrong
// width, or all slices are used up.
bool DecoderCell::forward(const Frames& memory, const Speaking& speaking, const DropoutMasks& masks,
                          Decoder_State& state) const {
  if (!canRun()) return false;
  const size_t width = memoryWidth();
  // The lower limit of 1 avoids a division by zero. A memory of 1200 values at width 300 gives 4
  // slices, for steps 0 to 3.
  const size_t slices = memory.values().size() / std::max<size_t>(width, 1);
  if (isAttentive() ? memory.width() != width : state.step >= slices) return false;

  // The frames still hold the previous step's output here, and are overwritten only at the end of
  // the step.
  prenet_.forward(state.buffer, state.frames, state.prenetHidden, masks);
  if (isAttentive()) {
    attend(memory, speaking, state);
    decodeAttended(state);
  } else {
    decodeSlice(memory.values().subspan(state.step * width, width), state);
    // Compared before the step is counted, so with 4 slices the stop value becomes 1 at step 3.
    state.stop = state.step + 1 == slices ? 1 : 0;
  }
  ++state.step;
  return true;
}

// The buffer begins with the prenet's output, here and in decodeSlice.
void DecoderCell::attend(const Frames& memory, const Speaking& speaking,
                         Decoder_State& state) const {
  // This is the context of the previous step; the attention below replaces it using the cell's new
  // output.
  Out rest = Put(Out(state.buffer).subspan(prenet_.outputs()), state.attention.context);
  if (speakers_) rest = Put(rest, speakers_->row(speaking.speaker));
  // The buffer still holds values from the last step, and any inputs beyond the speaker must be
  // zero.
  std::ranges::fill(rest, 0.0f);
  attentionRnn_->forward(state.buffer, state.attentionRnn);
  attention_->forward(state.attentionRnn.output, memory, state.attention);
}

void DecoderCell::decodeAttended(Decoder_State& state) const {
  // The projections read the context and then the residual sum of the cells, so it grows there.
  const In context = In(state.attention.context).first(contextWidth());
  // The sum starts right behind the context, so the projections can later read both as one input
  // without copying.
  const Out sum = Put(state.buffer, context).first(lstm1_->inputs());
  Put(Put(sum, state.attentionRnn.output), context);
  lstm1_->forward(sum, state.lstm1);
  // Added in place: the second cell reads the first cell's input plus its output, and the
  // projections read that plus the second output.
  kernels().vecadd(sum, state.lstm1.output.data());
  lstm2_->forward(sum, state.lstm2);
  kernels().vecadd(sum, state.lstm2.output.data());

  // The stop value is taken out before the frame projection writes over the same room.
  state.stop = Sigmoid(stopProjection_->forward(state.projected, state.buffer)[0]);
  transpose(state.frames, frameProjection_->forward(state.projected, state.buffer),
            header_.projectionRows, header_.projectionColumns);
}

void DecoderCell::decodeSlice(In slice, Decoder_State& state) const {
  Put(Out(state.buffer).subspan(prenet_.outputs()), slice);
  lstm1_->forward(state.buffer, state.lstm1);
  lstm2_->forward(state.lstm1.output, state.lstm2);
  // The second cell's output replaces the prenet's at the front. The slice is written again
  // because its place depends on the width of what precedes it.
  Put(Put(state.buffer, state.lstm2.output), slice);
  frameProjection_->forward(state.frames, state.buffer);
}

}  // namespace zuv::neural
