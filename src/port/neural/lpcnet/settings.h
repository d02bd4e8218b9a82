// The settings of a vocoder model, from its fixed header and its tagged fields.
#pragma once

#include <cstdint>
#include <vector>

#include "port/neural/layers/record_reader.h"
#include "port/neural/lpcnet/spectrum.h"

namespace zuv::neural::lpcnet {

enum class Tag : uint8_t {
  PcmScale = 0,
  UnusedInteger = 1,
  OutputMode = 2,
  VolumeFactor = 3,
  SilenceThreshold = 4,
  RateFactor = 5,
  UnusedFloat = 6,
  MinPitchPeriod = 7,
  MaxPitchPeriod = 8,
  SilenceFrames = 9,
  EncodeTable = 10,
  ExpandTable = 11,
  LogisticCount = 12,
  HighwayMode = 13,
  Temperature = 14,
  SampleRate = 15,
  EnhancerMode = 16,
  SparseBlockSize = 17,
  DualRate = 18,
  Variant = 19,
  FixedSpeaker = 20,
  PitchControl = 21,
  ToneRemover = 22,
};

// Why a model is refused, when it is one of the reasons that are printed.
class ReportedError : public ModelError {
 public:
  using ModelError::ModelError;
};

struct Settings {
  static constexpr size_t kSilenceFrameCount = 4;
  using SilenceBlock = std::array<float, kSilenceFrameCount * kMaxFeatures>;
  static const SilenceBlock kBuiltInSilence;

  // The magic and the fields that its version has.
  void load_header(RecordReader& in);
  // One tagged field, after its record type. Files of any version may have them.
  void load_header_V07(RecordReader& in);

  bool logisticOutput() const { return outputMode == 1; }
  // Another variant has no logistic head, and draws from a distribution whatever the mode.
  bool samplesLogistic() const { return logisticOutput() && variant <= 3; }
  bool hasEnhancer() const { return enhancerMode == 3; }
  // Variant 3 feeds the input of its GRUs to their candidates alone.
  size_t inputGates() const { return variant == 3 ? 1 : 3; }

  float pcmScale = 0;
  uint32_t outputMode = 0;
  uint32_t logisticCount = 0;
  uint32_t highwayMode = 0;
  uint32_t enhancerMode = 0;
  uint32_t variant = 1;
  uint32_t sampleRate = 24000;
  uint32_t dualRate = 0;  // a 16 kHz model that takes the features of a 24 kHz one
  uint32_t sparseBlockSize = 16;
  uint32_t toneRemover = 1;
  int32_t fixedSpeaker = -1;
  float silenceThreshold = -5.5f;
  float temperature = 0.75f;
  float rateFactor = 1;
  float volumeFactor = 1;
  uint32_t minPitchPeriod = 60;
  uint32_t maxPitchPeriod = 400;  // the first that is too long
  float pitchRange = 10;          // semitones either way
  float semitoneStep = 1;
  SilenceBlock silenceFrames = kBuiltInSilence;
  std::vector<uint16_t> encodeTable;  // the mu-law class of sample + 32768
  Floats expandTable;                 // the sample of a class
};

}  // namespace zuv::neural::lpcnet
