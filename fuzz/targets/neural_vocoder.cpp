// The vocoder model of a neural voice, which then renders frames. Input: the file.
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "port/neural/lpcnet/vocoder.h"
#include "voicekit/neural/dice.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::fuzz {
namespace {

namespace lpcnet = neural::lpcnet;
namespace nn = voicekit::nn;

// Each shape gives one seed, and the empty one stands for the defaults of VocoderShape.
constexpr nn::VocoderShape kShapes[] = {
    {},
    {.sampleRate = 16000, .bunch = 2, .lowBits = 2, .speakers = 2, .coarsePitch = true},
    {.logistic = true, .bunch = 2, .betweenGrus = true, .reducedEmbeddings = true},
    {.sampleRate = 16000, .dualRate = true, .joinedGruInput = true},
    {.highwayMode = 2, .enhancer = true, .coarsePitch = true}};

class NeuralVocoder final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (const auto& shape : kShapes) seeds.push_back(nn::WriteVocoder(nn::SeededVocoder(shape)));
    return seeds;
  }

  bool Run(ByteSpan input) override {
    const auto model = lpcnet::lpcnet_model_load(input);
    if (!model) return false;
    // The state is built from the model, which is declared before it and so is destroyed after it.
    lpcnet::LPCNetState vocoder(*model);
    vocoder.set_lpcnet_spk_id(1);
    vocoder.set_lpcnet_rate(400);
    vocoder.set_lpcnet_pitch_semitone(2);
    vocoder.init();
    // A new generator with a fixed seed for each run, so that the same input meets the same
    // features.
    nn::Dice dice(1);
    size_t frames = 0;
    // A call may return no samples, and such a call counts as a try but not as a frame. A model
    // whose first two calls give nothing needs five tries for its three frames; one that stays
    // silent ends after 20.
    for (int tries = 0; tries < 20 && frames < 3; ++tries) {
      const auto samples = vocoder.synthesize(dice.values(model->inputFeatures(), 0.6f));
      Touch({reinterpret_cast<const char*>(samples.data()), samples.size_bytes()});
      frames += !samples.empty();
    }
    return frames > 0;
  }
};

const Registered<NeuralVocoder> registered("neural_vocoder");

}  // namespace
}  // namespace zuv::fuzz
