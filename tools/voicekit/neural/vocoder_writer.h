// Writes the model file of a neural voice's vocoder.
#pragma once

#include <map>
#include <string>

#include "port/neural/lpcnet/layers.h"
#include "port/neural/lpcnet/settings.h"
#include "voicekit/neural/weights.h"

namespace zuv::voicekit::nn {

struct VocoderLayer {
  // The values are the record types.
  enum Kind : uint8_t { Embedding, Dense, Conv1D, Gru, SparseGru, MDense, ReducedEmbedding = 7 };

  Kind kind = Dense;
  neural::lpcnet::Activation activation = {};
  // A convolution's columns are the inputs of all its frames, oldest first, and an MDense layer's
  // rows the outputs of all its channels. A reduced embedding is `weights` times `second`.
  Grid weights = {};
  Values bias = {};     // of the dense GRU the input's, then the recurrent one
  size_t parts = 1;     // frames or channels
  Grid second = {};     // of a GRU its recurrent weights
  Values factors = {};  // of an MDense layer; of the sparse GRU its diagonal
};

struct VocoderModel {
  using Tag = neural::lpcnet::Tag;

  template <typename... Numbers>
  void set(Tag tag, Numbers... numbers) {
    ByteWriter payload;
    (payload.write(numbers), ...);
    fields[tag] = payload.take();
  }

  // Written as version 7, which has no fixed header, unless another's is given here with its magic.
  Bytes header;
  std::map<Tag, Bytes> fields;
  std::map<std::string, VocoderLayer> layers;
};

Bytes WriteVocoder(const VocoderModel& model);

}  // namespace zuv::voicekit::nn
