// Writes the three block files of a neural voice's acoustic model.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "voicekit/neural/weights.h"

namespace zuv::voicekit::nn {

// A bias may be empty.
struct Linear {
  Grid weights;
  Values bias;
};

struct ConvBlock {
  std::vector<Grid> taps;
  Values bias;
  int padding = 0;
  // Its batch normalisation.
  Values gamma, beta, mean, variance;
  float epsilon = 1e-5f;
};

// A GRU (gates: reset, update, candidate) or an LSTM (input, forget, cell, output).
struct Cell {
  size_t hidden() const { return recurrent.columns; }
  bool isLstm() const { return recurrent.rows == 4 * hidden(); }

  Grid input, recurrent;
  Values inputBias, recurrentBias;
};

struct Recurrent {
  bool bidirectional = false;
  std::vector<Cell> cells;  // of each level the forward one, then the backward one
};

struct Cbhg {
  std::vector<ConvBlock> bank;
  int poolSize = 2;
  int poolPadding = 1;
  std::array<ConvBlock, 2> projections;
  std::vector<std::array<Linear, 2>> highways;  // the transform, then the gate
  Recurrent gru;
};

struct Predictor {
  Recurrent lstm;
  Linear projection;
};

struct Block {
  std::string version = "1.2";
  // With 2, the weights outside the cells and embeddings are cut to half precision.
  uint32_t elementSize = 4;
};

struct EncoderBlock : Block {
  struct Timing {
    uint32_t framesPerStep = 1;
    uint32_t positionWidth = 0;
    bool upsamplesSteps = false;
    Grid speakers, emotions;  // may be empty
    Predictor durations, spreads;
  };

  float speakingRate = -1;
  Grid symbols;
  std::array<Linear, 2> prenet;
  Cbhg cbhg;
  std::optional<Timing> timing;  // of a model without attention
};

struct DecoderBlock : Block {
  struct Attention {
    Cell cell;
    Linear hidden, mixture, stop;
  };

  uint32_t framesPerStep = 1;
  uint32_t encoderSize = 0;
  uint32_t sparseBlockRows = 0;  // 0 for dense cells
  std::array<Linear, 2> prenet;
  std::optional<Attention> attention;
  std::array<Cell, 2> cells;
  Linear projection;
  Grid speakers;  // may be empty
};

struct PostnetBlock : Block {
  uint32_t activation = 3;
  std::array<ConvBlock, 5> layers;
};

Bytes WriteBlock(const EncoderBlock& encoder);
Bytes WriteBlock(const DecoderBlock& decoder);
Bytes WriteBlock(const PostnetBlock& postnet);

}  // namespace zuv::voicekit::nn
