/*
 * Fills a VocoderModel of a requested shape with seeded noise. The build step runs the adding
 * steps in a fixed order, and they all draw from one shared Dice, so the order of the draws
 * decides which weights a seed yields. Each step puts tagged fields or named layers into the one
 * shared model, which is moved out at the end. The widths are worked out from the shape so that
 * the layers that feed each other agree.
 */
#include "voicekit/neural/dice.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::voicekit::nn {
namespace {

using neural::lpcnet::Activation;
using neural::lpcnet::Tag;
using std::to_string;

// Serves for one build: it keeps a reference to the shape, which must outlive it, and both the
// generator and the model change as it goes. Adding, dropping or moving a draw changes all weights
// drawn after it for the same seed.
class VocoderSeeder {
 public:
  VocoderSeeder(const VocoderShape& shape, uint32_t seed) : shape_(shape), dice_(seed) {}

  // Moves the model out, so a second call would start from a moved-from model and a generator that
  // has already advanced.
  VocoderModel build() {
    addFields();
    addFrameNetwork();
    if (shape_.enhancer) addEnhancer();
    addGrus();
    for (size_t slot = 0; slot < shape_.bunch; ++slot) {
      addEmbeddings(slot);
      shape_.logistic ? addLogisticHead(to_string(slot)) : addDistributionHead(to_string(slot));
    }
    return std::move(model_);
  }

 private:
  // AcousticShape has a feature count of its own, 22 by default, which nothing here adapts to a
  // sample rate of 16000.
  size_t features() const { return shape_.sampleRate == 16000 ? 20 : 22; }
  // Variant 3 has one set of input weights where the others have one per gate. With a sizeA of 16
  // a sample embedding is 16 wide instead of 48; the recurrent weights keep three gates either
  // way.
  size_t inputGates() const { return shape_.variant == 3 ? 1 : 3; }

  void addFields() {
    model_.set(Tag::PcmScale, 500.0f);
    model_.set(Tag::SampleRate, shape_.sampleRate);
    // The flag is widened because set() hands each number to the writer in its own type.
    model_.set(Tag::DualRate, uint32_t{shape_.dualRate});
    model_.set(Tag::Variant, shape_.variant);
    model_.set(Tag::OutputMode, uint32_t{shape_.logistic});
    model_.set(Tag::HighwayMode, shape_.highwayMode);
    model_.set(Tag::EnhancerMode, shape_.enhancer ? 3 : 0);
    model_.set(Tag::SparseBlockSize, shape_.sparseBlockRows);
    if (shape_.variant == 0) model_.set(Tag::LogisticCount, 1);
  }

  void embedding(const std::string& name, size_t rows, size_t dim) {
    // Callers pass a count of 0 for a part that is switched off, and then no layer of that name
    // exists at all.
    if (rows == 0) return;
    model_.layers[name] = {.kind = VocoderLayer::Embedding,
                           .weights = dice_.embedding(rows, dim, 0.5f)};
  }

  // Replaces any layer of that name and returns a reference into the map, which stays valid while
  // other layers are added. convolution() and dual() use it to turn the dense layer into their own
  // kind.
  VocoderLayer& dense(const std::string& name, size_t outputs, size_t inputs,
                      Activation activation = Activation::Tanh, float gain = 1) {
    return model_.layers[name] = {VocoderLayer::Dense, activation,
                                  dice_.matrix(outputs, inputs, gain), dice_.values(outputs)};
  }

  // One matrix holds the weights of all three frames side by side: with 24 inputs and 7 outputs it
  // has 7 rows and 72 columns.
  void convolution(const std::string& name, size_t outputs, size_t inputs,
                   Activation activation = Activation::Tanh) {
    constexpr size_t kFrames = 3;
    VocoderLayer& layer = dense(name, outputs, kFrames * inputs, activation);
    layer.kind = VocoderLayer::Conv1D;
    layer.parts = kFrames;
  }

  // Two channels over the output of the second GRU, stacked as rows: 32 outputs make 64 rows and
  // 64 factors. The reach bounds the factors, and with them how far the outputs can stray from 0.
  VocoderLayer& dual(const std::string& name, size_t outputs, Activation activation, float reach) {
    VocoderLayer& layer = dense(name, 2 * outputs, shape_.sizeB, activation);
    layer.kind = VocoderLayer::MDense;
    layer.parts = 2;
    layer.factors = dice_.values(2 * outputs, reach);
    return layer;
  }

  void addFrameNetwork() {
    const size_t width = shape_.conditionWidth;
    // By default 22 features and 2 pitch values make 24 inputs, and a coarse pitch embedding adds
    // 3.
    const size_t inputs = features() + shape_.pitchWidth + (shape_.coarsePitch ? 3 : 0);
    embedding("embed_pitch", 400, shape_.pitchWidth);
    embedding("embed_cpitch", shape_.coarsePitch ? 21 : 0, 3);
    convolution("feature_conv1", width, inputs);
    convolution("feature_conv2", width, width);
    dense("feature_dense1", width, width);
    dense("feature_dense2", width, width);
    embedding("embed_speaker_feature_conv1", shape_.speakers, width);
    embedding("embed_speaker_feature_conv2", shape_.speakers, width);
    // Mode 0 adds nothing, mode 2 adds slots 0 to 7 and other modes slots 2 to 7. Slots 0 and 1
    // are as wide as the network's input, the later ones as wide as the condition.
    for (size_t slot = shape_.highwayMode == 2 ? 0 : 2; shape_.highwayMode && slot < 8; ++slot) {
      const size_t stageWidth = slot < 2 ? inputs : width;
      convolution("feature_hw_conv" + to_string(slot), stageWidth, stageWidth,
                  slot % 2 == 0 ? Activation::Sigmoid : Activation::Tanh);
    }
  }

  // Each branch goes from the features to 6, then 4 values and back to the feature count. Branch 0
  // takes convolutions 0 and 1, branch 1 takes 2 and 3.
  void addEnhancer() {
    for (const int branch : {0, 1}) {
      convolution("rec_fd1_hw_conv" + to_string(2 * branch), 6, features());
      convolution("rec_fd1_hw_conv" + to_string(2 * branch + 1), 4, 6, Activation::Rectifier);
      dense("rec_fd1_hw_dense" + to_string(branch), features(), 4,
            branch == 0 ? Activation::Sigmoid : Activation::Linear, 0.3f);
    }
  }

  void addGrus() {
    const size_t a = shape_.sizeA, b = shape_.sizeB;
    dense("gru_a_dense_feature", 3 * a, shape_.conditionWidth, Activation::Linear);
    // This layer has no input weights of its own: the feature layer above and the sample
    // embeddings are already sized for its gates.
    VocoderLayer& first = model_.layers["sparse_gru_a"] = {.kind = VocoderLayer::SparseGru,
                                                           .activation = Activation::Tanh,
                                                           .bias = dice_.values(3 * a),
                                                           .second = dice_.matrix(3 * a, a),
                                                           .factors = dice_.values(3 * a)};
    // The block height must not be 0 and must divide 3 * sizeA, since thinOut() steps by it and
    // clears whole blocks. By default 48 rows make 3 blocks per column.
    dice_.thinOut(first.second, shape_.sparseBlockRows, shape_.density);

    // The bias has one value per output, so its size is the width of the layer in between, here 9.
    // With the joined input and a condition of 7, the second GRU then takes 16 inputs.
    size_t inputs = shape_.betweenGrus ? dense("rnn_in_2", 9, a).bias.size() : a;
    if (shape_.joinedGruInput) {
      inputs += shape_.conditionWidth;
    } else {
      dense("gru_b_dense_feature", 3 * b, shape_.conditionWidth, Activation::Linear);
    }
    // The bias holds 3 * b values for the input and 3 * b for the recurrent side, even in variant
    // 3, where the input weights have only b rows.
    model_.layers["gru_b"] = {.kind = VocoderLayer::Gru,
                              .activation = Activation::Tanh,
                              .weights = dice_.matrix(inputGates() * b, inputs),
                              .bias = dice_.values(6 * b),
                              .second = dice_.matrix(3 * b, b)};
    embedding("embed_speaker_gru_a", shape_.speakers, 3 * a);
    embedding("embed_speaker_gru_b", shape_.speakers, 3 * b);
  }

  void addEmbeddings(size_t slot) {
    if (shape_.embeddingBits == 0) return;
    const size_t rows = size_t{1} << shape_.embeddingBits, dim = inputGates() * shape_.sizeA;
    for (const char* family : {"gru_a_embed_sig", "gru_a_embed_pred", "gru_a_embed_exc"}) {
      const std::string name = family + to_string(slot);
      embedding(name, rows, shape_.reducedEmbeddings ? 2 : dim);
      // A reduced table is split into two factors: by default 32 by 2 and 2 by 48 in place of 32
      // by 48.
      if (!shape_.reducedEmbeddings) continue;
      model_.layers[name].kind = VocoderLayer::ReducedEmbedding;
      model_.layers[name].second = dice_.embedding(2, dim);
    }
    // The first sample of a bunch has no earlier one in it, so slot 0 gets no such table.
    if (slot > 0) embedding("embed_bunch_sample" + to_string(slot), rows / 2, shape_.sizeB);
  }

  void addDistributionHead(const std::string& slot) {
    // Splits a sample's bits over two softmax layers: 8 bits with 3 low ones give 32 high and 8
    // low classes. Without low bits the first layer covers all classes and the second is left out.
    // The low bits must not outnumber the bits.
    const size_t highClasses = size_t{1} << (shape_.bits - shape_.lowBits);
    dual("dual_fc_" + slot + "_0", highClasses, Activation::Softmax, 2);
    if (shape_.lowBits == 0) return;
    dual("dual_fc_" + slot + "_1", size_t{1} << shape_.lowBits, Activation::Softmax, 2);
    embedding("embed_bunch_bit" + slot, highClasses, shape_.sizeB);
  }

  // Parameters near 0 give an excitation of about a hundred.
  void addLogisticHead(const std::string& slot) {
    constexpr size_t kWidth = 6;
    const bool direct = shape_.variant == 0;
    // Variant 0 takes its two parameters straight from this layer, hence the small factors. The
    // other variants get 6 values, which MIX_dense reduces to two; only variant 1 has the three V
    // and G stages between.
    dual("dual_fc_" + slot + "_0", direct ? 2 : kWidth, Activation::Linear, direct ? 0.05f : 1);
    for (size_t stage = 0; shape_.variant == 1 && stage < 3; ++stage) {
      const std::string suffix = to_string(stage) + "_" + slot;
      dense("MIX_proc_V" + suffix, kWidth, kWidth, Activation::Linear, 2);
      dense("MIX_proc_G" + suffix, kWidth, kWidth, Activation::Sigmoid);
    }
    if (direct) return;
    // The small bias replaces the one that dense() draws. The right side of an assignment is
    // evaluated first, so it is drawn before the layer's weights.
    dense("MIX_dense" + slot, 2, kWidth, Activation::Linear, 0.1f).bias = dice_.values(2, 0.02f);
  }

  const VocoderShape& shape_;
  Dice dice_;
  VocoderModel model_;
};

}  // namespace

// The seeder lives only within this expression, so a shape passed as a temporary lasts long enough
// for the reference it keeps.
VocoderModel SeededVocoder(const VocoderShape& shape, uint32_t seed) {
  return VocoderSeeder(shape, seed).build();
}

}  // namespace zuv::voicekit::nn
