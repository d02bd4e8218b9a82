// Turns a sentence's symbols into what the decoder reads: one vector per symbol for a decoder with
// attention, or else the symbols spread over time by their predicted durations.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "port/neural/acoustic/block_file.h"
#include "port/neural/acoustic/upsampler.h"
#include "port/neural/layers/cbhg.h"

namespace zuv::neural {

struct Encoding {
  Frames memory;
  // Without attention only: the frames of each symbol, and the symbol that weighs most in each
  // decoder step.
  std::vector<float> durations;
  std::vector<size_t> attended;
};

class Encoder {
 public:
  explicit Encoder(RecordReader& in);

  bool isAttentive() const { return !timing_; }
  size_t symbolCount() const { return symbols_.rows(); }
  // How much of the memory one symbol takes or, without attention, one decoder step.
  size_t dim() const;

  // `seconds` is empty, or gives each symbol's duration in place of the predicted one. Throws
  // std::runtime_error for an id that the model lacks and for durations beyond reason.
  Encoding forward(std::span<const int> ids, const Speaking& speaking, In seconds = {}) const;

 private:
  struct Header {
    explicit Header(RecordReader& in);

    Version version;
    float speakingRate = -1;
    bool nonAttentive = false;
    size_t framesPerStep = 0;
    bool hasSpeakers = false;
    bool hasEmotions = false;
    size_t positionWidth = 0;
    bool upsamplesSteps = false;  // and not frames
  };

  // What a model without attention has after its CBHG.
  struct Timing {
    Timing(RecordReader& in, const Header& header);

    std::optional<Embedding> speakers, emotions;
    DurationPredictor predictor;
    GaussianUpsampler upsampler;
  };

  std::optional<float> load_spk_rate(RecordReader& in) const;
  size_t conditionedWidth() const;
  size_t rowsPerStep() const { return header_.upsamplesSteps ? 1 : header_.framesPerStep; }
  Frames encodeSymbols(std::span<const int> ids) const;
  Encoding forward_nat(const Frames& encoded, const Speaking& speaking, In seconds) const;

  // In the order of the file.
  Header header_;
  Embedding symbols_;
  Prenet prenet_;
  std::optional<float> rateInput_;  // follows every symbol's embedding
  CBHG cbhg_;
  std::optional<Timing> timing_;
};

}  // namespace zuv::neural
