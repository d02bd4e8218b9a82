// Neural models of any shape with seeded weights, for tests, fuzzers and timing. They make noise,
// not speech, but at a sound level and with sound timing. The default shapes are tiny.
#pragma once

#include "voicekit/neural/voice_writer.h"

namespace zuv::voicekit::nn {

struct VocoderShape {
  uint32_t sampleRate = 24000;
  bool dualRate = false;
  uint32_t variant = 1;
  bool logistic = false;
  size_t bunch = 1;
  int bits = 5;
  int lowBits = 0;
  int embeddingBits = 5;  // of the embeddings of earlier samples; 0 for none
  uint32_t highwayMode = 0;
  bool enhancer = false;
  size_t speakers = 0;
  bool coarsePitch = false;
  bool betweenGrus = false;
  bool joinedGruInput = false;  // no "gru_b_dense_feature"
  bool reducedEmbeddings = false;
  uint32_t sparseBlockRows = 16;
  float density = 0.5f;
  size_t sizeA = 16;
  size_t sizeB = 5;
  size_t conditionWidth = 7;
  size_t pitchWidth = 2;
};

struct AcousticShape {
  std::string version = "1.2";
  uint32_t elementSize = 4;
  float speakingRate = -1;
  bool attentive = false;
  bool attentionLstm = false;
  uint32_t framesPerStep = 2;
  bool upsamplesSteps = false;
  uint32_t positionWidth = 4;
  size_t speakers = 0;  // with attention, the voice must be loaded with its decoder embedding
  size_t emotions = 0;
  uint32_t sparseBlockRows = 0;
  uint32_t postnetActivation = 3;
  size_t features = 22;
  size_t channels = 5;
  size_t bankSize = 3;
  size_t decoderWidth = 12;
};

// Of a model that is trained in earnest.
inline constexpr VocoderShape kFullSizeVocoder = {.bits = 8,
                                                  .embeddingBits = 8,
                                                  .density = 0.1f,
                                                  .sizeA = 384,
                                                  .sizeB = 16,
                                                  .conditionWidth = 128,
                                                  .pitchWidth = 64};
inline const AcousticShape kFullSizeAcoustic = {
    .positionWidth = 32, .channels = 128, .bankSize = 16, .decoderWidth = 512};

VocoderModel SeededVocoder(const VocoderShape& shape = {}, uint32_t seed = 1);

// Its symbols are "_", "~", "-", ",", ".", "!", "?", the digits 0 to 2 and the letters, with ids in
// that order. Each lasts about six frames. Speakers are named "s0", "s1"... and emotions "e0"...
NeuralVoice SeededVoice(const AcousticShape& shape = {}, const VocoderShape& vocoder = {},
                        uint32_t seed = 1);

// Gives every symbol of a voice without attention that many frames, and sharp borders.
void SetEvenDurations(NeuralVoice& voice, float frames);

}  // namespace zuv::voicekit::nn
