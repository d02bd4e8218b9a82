// A vocoder model. Once loaded it is only read, and any number of vocoders may share it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "port/neural/lpcnet/layers.h"
#include "port/neural/lpcnet/settings.h"
#include "port/neural/lpcnet/tone_remover.h"

namespace zuv::neural::lpcnet {

// A bunch is the samples that are drawn from one step of the GRUs.
inline constexpr size_t kMaxBunch = 10;
inline constexpr size_t kMaxHeadWidth = 64;
inline constexpr size_t kHighwayCount = 4;

// The layers of one sample of the bunch.
struct BunchLayers {
  EmbeddingLayer signal, prediction, excitation;
  // The high bits of the sample's class, and the low ones if they are drawn apart.
  std::array<MDenseLayer, 2> dualFc;
  EmbeddingLayer highBits;
  // Of the sample before this one.
  EmbeddingLayer previousSample;
  // The logistic head.
  std::array<DenseLayer, 3> values, gates;
  DenseLayer mix;
};

struct LPCNetModel : Settings {
  size_t inputFeatures() const { return dualRate != 0 ? kMaxFeatures : sizes.features(); }
  In silenceFrame() const { return In(silenceFrames).first(inputFeatures()); }
  size_t frameInputs() const { return sizes.features() + pitch.dim() + coarsePitch.dim(); }

  // The frame network.
  EmbeddingLayer pitch, coarsePitch;
  Conv1DLayer conv1, conv2;
  DenseLayer dense1, dense2;
  std::array<Conv1DLayer, 2 * kHighwayCount> highways;  // of each stage the gate, then the value
  std::array<Conv1DLayer, 4> enhancerConvs;             // two for the gate, two for the value
  std::array<DenseLayer, 2> enhancerDenses;
  DenseLayer conditionA, conditionB;

  // The sample network.
  SparseGRULayer gruA;
  DenseLayer betweenGrus;
  GRULayer gruB;
  std::array<BunchLayers, kMaxBunch> bunch;

  EmbeddingLayer conv1Speaker, conv2Speaker, gruASpeaker, gruBSpeaker;
  size_t speakerCount = 0;

  // Derived by init_model.
  FrameSizes sizes = k24kHz;
  size_t bunchSize = 0;
  int bits = 0;     // of a mu-law class
  int lowBits = 0;  // of those, the ones drawn second
  // How many of them tell apart the rows of the first GRU's embeddings, and of previousSample.
  int embeddingBits = 0;
  int previousSampleBits = 0;
  int warmUpFrames = 0;
  CommonState common;
  std::vector<ToneSearch> toneSearches;
};

// Null for a model that is damaged or whose layers do not fit together. Some reasons are printed on
// standard output, one of them with `name`. Memory that runs out is printed too, and then thrown
// on as std::bad_alloc: a voice must not load as if it had no vocoder.
std::unique_ptr<LPCNetModel> lpcnet_model_load(ByteSpan bytes, std::string_view name = {});
std::unique_ptr<LPCNetModel> lpcnet_model_load(const std::string& path);

// The last step of loading: checks the layers against each other and derives the rest.
void init_model(LPCNetModel& model);

}  // namespace zuv::neural::lpcnet
