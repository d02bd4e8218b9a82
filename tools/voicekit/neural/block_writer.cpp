/*
 * Writes the encoder, decoder and postnet of a neural model as binary blocks. Each WriteBlock()
 * makes a BlockWriter, whose constructor writes the file header, and then appends settings and
 * layers one after another, so the order of the calls is the format. Shapes and flags go before
 * the values they describe. The block's element size selects half or single precision for linear,
 * convolution and normalisation layers, while embeddings and recurrent cells go through table()
 * instead.
 */
#include "voicekit/neural/block_writer.h"

#include <cmath>

#include "port/neural/acoustic/block_file.h"

namespace zuv::voicekit::nn {
namespace {

// Extra digits are cut off, not rounded. For 1.0 the exponent is 0 and the digits are 1024, so the
// result is (14 << 10) + 1024 = 0x3C00. Below 2^-14 the exponent stays at its least value and the
// digits fall under 1024, which leaves the exponent's field 0, as a subnormal needs.
uint16_t ToHalf(float value) {
  constexpr int kLeastExponent = -14;
  const int exponent = value == 0 ? kLeastExponent : std::max(std::ilogb(value), kLeastExponent);
  // The leading 1 of a normal number carries into the exponent's field.
  const auto digits = static_cast<int>(std::ldexp(std::fabs(value), 10 - exponent));
  return (value < 0 ? 0x8000 : 0) | (((exponent - kLeastExponent) << 10) + digits);
}

class BlockWriter : public ByteWriter {
 public:
  explicit BlockWriter(const Block& block) : elementSize_(block.elementSize) {
    u32(neural::FileHeader::kSize).u32(0).paddedText(block.version, 68);
  }

  ByteWriter& record() { return u32(elementSize_); }
  void kind(uint32_t kind) { u32(kind).zeros(64); }
  void embedding(const Grid& grid) {
    // An empty grid writes nothing at all, not even a size.
    if (!grid.empty()) u32(grid.rows).u32(grid.columns).table(grid.values);
  }

  void linear(const Linear& layer) {
    record().u32(layer.weights.rows).u32(layer.weights.columns).u32(!layer.bias.empty());
    elements(layer.weights.values);
    elements(layer.bias);
  }

  void prenet(const std::array<Linear, 2>& layers) {
    u32(0).u32(layers[0].weights.rows).u32(layers[1].weights.rows);
    for (const Linear& layer : layers) linear(layer);
  }

  void convolution(const ConvBlock& block) {
    // Only the first tap's shape is written, so there must be at least one tap and all must share
    // that shape.
    const Grid& first = block.taps.front();
    record().u32(!block.bias.empty()).u32(first.columns).u32(first.rows);
    u32(block.taps.size()).i32(block.padding);
    for (const Grid& tap : block.taps) elements(tap.byColumns());
    elements(block.bias);
  }

  void normalisation(const ConvBlock& block) {
    record().u32(block.gamma.size()).f32(block.epsilon);
    for (const Values& values : {block.gamma, block.beta, block.mean, block.variance}) {
      elements(values);
    }
  }

  void convBlocks(std::span<const ConvBlock> blocks) {
    for (const ConvBlock& block : blocks) {
      convolution(block);
      normalisation(block);
    }
  }

  ByteWriter& widths(const Cell& cell) {
    return record().u32(cell.hidden()).u32(cell.input.columns);
  }

  void cell(const Cell& cell, size_t sparseBlockRows = 0) {
    widths(cell);
    if (sparseBlockRows == 0) {
      table(cell.input.values).table(cell.recurrent.values);
    } else {
      // Both matrices are converted before anything is written, because the sizes of both precede
      // the tables of either.
      const SparseBlocks both[] = {{cell.input, sparseBlockRows},
                                   {cell.recurrent, sparseBlockRows}};
      u32(0).u32(sparseBlockRows);
      for (const SparseBlocks& blocks : both) u32(blocks.index.size()).u32(blocks.weights.size());
      for (const SparseBlocks& blocks : both) table(blocks.index).table(blocks.weights);
    }
    table(cell.inputBias).table(cell.recurrentBias);
  }

  void recurrent(const Recurrent& layer) {
    widths(layer.cells.front()).u32(layer.bidirectional);
    // Only an LSTM states its number of layers. Two directions take two cells a layer, so 4
    // bidirectional cells are 2 layers.
    if (layer.cells.front().isLstm()) u32(layer.cells.size() / (layer.bidirectional ? 2 : 1));
    for (const Cell& one : layer.cells) cell(one);
  }

  void cbhg(const Cbhg& cbhg) {
    u32(cbhg.bank.front().gamma.size()).u32(cbhg.bank.size()).u32(cbhg.highways.size());
    convBlocks(cbhg.bank);
    record().i32(cbhg.poolSize).u32(1).i32(cbhg.poolPadding).u32(1);
    convBlocks(cbhg.projections);
    for (const auto& highway : cbhg.highways) {
      for (const Linear& layer : highway) linear(layer);
    }
    recurrent(cbhg.gru);
  }

 private:
  void elements(const Values& values) {
    for (const float value : values) elementSize_ == 2 ? u16(ToHalf(value)) : f32(value);
  }

  uint32_t elementSize_;
};

}  // namespace

Bytes WriteBlock(const EncoderBlock& encoder) {
  using neural::Version;
  BlockWriter out(encoder);
  const EncoderBlock::Timing timing = encoder.timing.value_or(EncoderBlock::Timing());
  if (Version(encoder.version) >= Version("1.2")) {
    out.record().f32(encoder.speakingRate).u32(encoder.timing.has_value());
    // The flags for speakers and emotions announce the embeddings further down, which leave no
    // trace when empty.
    out.u32(timing.framesPerStep).u32(!timing.speakers.empty()).u32(!timing.emotions.empty());
    out.u32(timing.positionWidth).u32(timing.upsamplesSteps);
  }
  out.embedding(encoder.symbols);
  out.prenet(encoder.prenet);
  // The speaking rate stands here in version 1.1.0 only; from 1.2 on it is in the opening record.
  if (Version(encoder.version) == Version("1.1.0")) out.f32(encoder.speakingRate);
  out.cbhg(encoder.cbhg);
  if (!encoder.timing) return out.take();

  out.embedding(timing.speakers);
  out.embedding(timing.emotions);
  for (const Predictor* predictor : {&timing.durations, &timing.spreads}) {
    out.recurrent(predictor->lstm);
    out.linear(predictor->projection);
  }
  return out.take();
}

Bytes WriteBlock(const DecoderBlock& decoder) {
  BlockWriter out(decoder);
  const bool sparse = decoder.sparseBlockRows != 0;
  // The projection yields all frames of a step at once: 160 rows at 2 frames a step are 80 for
  // each frame.
  out.record().u32(decoder.projection.weights.rows / decoder.framesPerStep);
  out.u32(decoder.encoderSize).u32(decoder.framesPerStep).u64(0);
  out.u32(decoder.attention.has_value()).u32(sparse ? 2 : 0);
  out.prenet(decoder.prenet);
  if (const auto& attention = decoder.attention) {
    out.kind(attention->cell.isLstm() ? 2 : 1);
    out.cell(attention->cell);
    out.kind(4);
    out.u32(attention->mixture.weights.rows / 3);
    out.linear(attention->hidden);
    out.linear(attention->mixture);
  } else if (!sparse) {
    // Dense cells without attention share this head with their count. In the other cases the cells
    // follow directly.
    out.widths(decoder.cells[0]).u32(0).u32(decoder.cells.size());
  }
  for (const Cell& cell : decoder.cells) out.cell(cell, decoder.sparseBlockRows);
  if (decoder.attention) out.linear(decoder.attention->stop);
  out.linear(decoder.projection);
  out.embedding(decoder.speakers);
  return out.take();
}

Bytes WriteBlock(const PostnetBlock& postnet) {
  BlockWriter out(postnet);
  out.record().u64(0).u32(postnet.activation).u32(0);
  // All convolutions come before all normalisations here, unlike in convBlocks(), which alternates
  // them.
  for (const ConvBlock& layer : postnet.layers) out.convolution(layer);
  for (const ConvBlock& layer : postnet.layers) out.normalisation(layer);
  return out.take();
}

}  // namespace zuv::voicekit::nn
