/*
 * Turns a VocoderModel into bytes: the header, then the tagged fields, then the layers, the latter
 * two in the key order of their maps. The fields must come first in the code too, as one of them
 * sets the block height by which sparse layers are cut.
 */
#include "voicekit/neural/vocoder_writer.h"

namespace zuv::voicekit::nn {
namespace {

// No layer kind has this value, so the first byte of a record tells a field from a layer.
constexpr uint8_t kTaggedField = 255;
constexpr uint8_t kResetAfter = 1;

// Kinds that return write all their tables themselves, in an order of their own. Those that break
// write only their sizes and share the tables at the end, where matrices go out column by column.
void WriteLayerBody(ByteWriter& out, const VocoderLayer& layer, size_t sparseBlockRows) {
  const Grid& weights = layer.weights;
  const Grid& second = layer.second;
  switch (layer.kind) {
    case VocoderLayer::Embedding:
      out.u32(weights.rows).u32(weights.columns).table(weights.values);
      return;
    case VocoderLayer::ReducedEmbedding:
      out.u32(weights.rows).u32(weights.columns).u32(second.columns);
      out.table(weights.values).table(second.values);
      return;
    case VocoderLayer::SparseGru: {
      const SparseBlocks blocks(second, sparseBlockRows);
      out.write(layer.activation).u8(kResetAfter).u32(second.columns);
      out.u32(blocks.weights.size()).u32(blocks.index.size());
      out.table(layer.factors).table(blocks.weights).table(blocks.index).table(layer.bias);
      return;
    }
    case VocoderLayer::Dense:
      out.write(layer.activation).u32(weights.columns).u32(weights.rows);
      break;
    case VocoderLayer::Conv1D:
      out.write(layer.activation).u32(layer.parts);
      // The columns cover all frames, so 72 columns in 3 parts are stated as 24 inputs.
      out.u32(weights.columns / layer.parts).u32(weights.rows);
      break;
    case VocoderLayer::Gru:
      out.write(layer.activation).u8(kResetAfter).u32(weights.columns).u32(second.columns);
      break;
    case VocoderLayer::MDense:
      out.write(layer.activation).u32(weights.columns);
      out.u32(layer.parts).u32(weights.rows / layer.parts);
      break;
  }
  out.table(weights.byColumns()).table(second.byColumns()).table(layer.bias).table(layer.factors);
}

}  // namespace

Bytes WriteVocoder(const VocoderModel& model) {
  ByteWriter out;
  out.bytes(model.header.empty() ? AsBytes("LPCNET_V07") : model.header);
  // Holds if the model has no block size field.
  size_t sparseBlockRows = 16;
  for (const auto& [tag, payload] : model.fields) {
    out.u8(kTaggedField).write(tag).u32(payload.size()).bytes(payload);
    if (tag == VocoderModel::Tag::SparseBlockSize) sparseBlockRows = ByteReader(payload).u32();
  }
  for (const auto& [name, layer] : model.layers) {
    // The length goes into one byte, so a name may have at most 255 characters.
    out.u8(layer.kind).u8(name.size()).text(name);
    WriteLayerBody(out, layer, sparseBlockRows);
  }
  return out.take();
}

}  // namespace zuv::voicekit::nn
