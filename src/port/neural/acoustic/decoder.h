// Produces a sentence's feature frames from the encoder's memory, a few frames per step.
#pragma once

#include <memory>
#include <optional>

#include "port/neural/acoustic/attention.h"
#include "port/neural/acoustic/block_file.h"
#include "port/neural/layers/recurrent.h"

namespace zuv::neural {

// All that a step reads, writes and works in, so that steps do not allocate.
struct Decoder_State {
  // The results of the last step; its alignment is the attention's.
  Floats frames;
  float stop = 0;
  AttentionState attention;

  size_t step = 0;
  CellState attentionRnn, lstm1, lstm2;
  Floats buffer, prenetHidden, projected;
};

class DecoderCell {
 public:
  // With `hasSpeakerEmbedding` the file ends in one, which a decoder with attention uses.
  DecoderCell(RecordReader& in, bool hasSpeakerEmbedding);

  bool isAttentive() const { return header_.attentive; }
  // False when the file names a kind of cell or attention that there is no code for.
  bool canRun() const { return lstm1_ && (!isAttentive() || (attentionRnn_ && attention_)); }
  size_t valuesPerStep() const { return frameProjection_->outputs(); }
  // How much of the memory one symbol takes or, without attention, one step. Needs canRun().
  size_t memoryWidth() const;
  const Prenet& prenet() const { return prenet_; }

  Decoder_State getDecoderState(const Frames& memory) const;
  // False if the cell cannot run, or the memory does not fit it or is used up. Throws
  // std::runtime_error for a speaker that the embedding lacks.
  [[nodiscard]] bool forward(const Frames& memory, const Speaking& speaking,
                             const DropoutMasks& masks, Decoder_State& state) const;

 private:
  struct Header {
    explicit Header(RecordReader& in);

    size_t zeroInputs;  // that end the attention cell's input
    size_t projectionRows;
    size_t encoderSize;
    size_t projectionColumns;
    bool attentive;
    int32_t cellKind;
  };

  void loadAttention(RecordReader& in);
  void loadCells(RecordReader& in);
  void checkWidths() const;
  size_t contextWidth() const { return lstm1_->inputs() - attentionRnn_->hidden(); }
  void attend(const Frames& memory, const Speaking& speaking, Decoder_State& state) const;
  void decodeAttended(Decoder_State& state) const;
  void decodeSlice(In slice, Decoder_State& state) const;

  Header header_;
  Prenet prenet_;
  std::unique_ptr<RNNCell> attentionRnn_, lstm1_, lstm2_;
  std::optional<MolAttention> attention_;
  std::optional<LinearLayer> stopProjection_, frameProjection_;
  std::optional<Embedding> speakers_;
};

}  // namespace zuv::neural
