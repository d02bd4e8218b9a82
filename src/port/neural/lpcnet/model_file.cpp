// The records of a vocoder model, and the place of each layer by its name.
#include <fmt/format.h>

#include <cstdio>
#include <optional>

#include "port/neural/lpcnet/model.h"

namespace zuv::neural::lpcnet {
namespace {

// The byte that opens each record. A value not listed here ends the load in loadRecord.
enum class RecordType : uint8_t {
  Embedding = 0,
  Dense = 1,
  Conv1D = 2,
  Gru = 3,
  SparseGru = 4,
  MDense = 5,
  ReducedEmbedding = 7,
  TaggedField = 255,
};

// A layer's name is that of its family, which some follow with a digit.
class LayerName {
 public:
  // A longer name leaves the text empty. No family matches that, so the layer is refused.
  explicit LayerName(RecordReader& in) {
    constexpr size_t kLongest = 126;
    if (const size_t length = in.u8(); length <= kLongest) text_ = AsText(in.bytes(length));
  }

  // Only the start of the name is compared, so a family that begins with another's whole name must
  // be asked for before it. The family is remembered even if the answer is no; ask for the digit
  // right after the match.
  bool is(std::string_view family) {
    family_ = family;
    return text_.starts_with(family);
  }

  // These speak of the family last asked for.
  size_t index(size_t limit, std::string_view printedAs) const {
    return digit(1, limit, "index", printedAs);
  }
  size_t frame() const { return digit(1, kMaxBunch, "frame index", family_); }
  // The bare family name means the first sample: "gru_a_embed_sig" is sample 0 and
  // "gru_a_embed_sig_2" is sample 2.
  size_t frameOrFirst() const { return text_ == family_ ? 0 : frame(); }
  size_t frameOrBit(size_t fromEnd, size_t limit) const {
    return text_ == family_ ? 0 : digit(fromEnd, limit, "frame or bit index", family_);
  }

  [[noreturn]] void refuse(std::string_view kind) const {
    throw ReportedError(fmt::format("{} layer {} is not in the lpcnet network", kind, text_));
  }

 private:
  // Reads a single character, counted from the end of the name, so no limit may be above 10. The
  // name must have at least `fromEnd` characters, which a match with the family ensures. Anything
  // but a digit falls outside the range: a letter 'e' gives 53 and is refused.
  size_t digit(size_t fromEnd, size_t limit, std::string_view what, std::string_view of) const {
    const int value = text_[text_.size() - fromEnd] - '0';
    if (value < 0 || static_cast<size_t>(value) >= limit) {
      throw ReportedError(fmt::format("Invalid {} of {}: {}", what, of, value));
    }
    return value;
  }

  std::string_view text_;
  std::string_view family_;
};

class ModelFile {
 public:
  ModelFile(ByteSpan bytes, LPCNetModel& model) : in_(bytes), model_(model) {}

  // The header comes first, then the records in whatever order the file has them. What depends on
  // several records waits for the end of the loop: the sparse matrix, then the split of the second
  // GRU's input, and last init_model, which checks the finished layers.
  void load(std::string_view fileName) {
    model_.load_header(in_);
    while (in_.remaining() > 0) loadRecord(fileName);
    // Both are dereferenced below. Other missing layers are left for init_model to find.
    Require(gruA_ && gruB_, "a GRU is missing");
    model_.gruA.recurrentWeights = {gruA_->index, gruA_->weights, 3 * model_.gruA.size(),
                                    model_.gruA.size(), model_.sparseBlockSize};
    splitGruInput();
    init_model(model_);
  }

 private:
  // These weights are laid out last, since later records decide how.
  struct StoredSparseGru {
    StoredWeights weights;
    Table<int32_t> index;
  };
  struct StoredGruInput {
    StoredWeights weights;
    size_t inputs;
    // Used only if splitGruInput has to make conditionB.
    Floats bias;
  };

  // Each loader must use up exactly the body of its record, because the next type byte is read
  // from where it stops.
  void loadRecord(std::string_view fileName) {
    switch (in_.read<RecordType>()) {
      case RecordType::TaggedField:
        return model_.load_header_V07(in_);
      case RecordType::Embedding:
        return load_embed(LayerName(in_));
      case RecordType::ReducedEmbedding:
        return load_reduced_embed(LayerName(in_));
      case RecordType::Dense:
        return readInto(denseSlot(LayerName(in_)));
      case RecordType::Conv1D:
        return readInto(convSlot(LayerName(in_)));
      case RecordType::MDense:
        return readInto(mdenseSlot(LayerName(in_)));
      case RecordType::Gru:
        return load_gru(LayerName(in_));
      case RecordType::SparseGru:
        return load_sparse_gru(LayerName(in_));
    }
    throw ReportedError(fmt::format("invalid model format: {}", fileName));
  }

  template <typename Layer>
  void readInto(Layer& slot) {
    // A second record of the same name replaces the first.
    slot = Layer(in_);
  }

  // Null if the name is of another family: load_embed then tries its other names, while
  // load_reduced_embed refuses the layer.
  EmbeddingLayer* gruEmbeddingSlot(LayerName name) {
    if (name.is("gru_a_embed_sig")) return &model_.bunch[name.frameOrFirst()].signal;
    if (name.is("gru_a_embed_pred")) return &model_.bunch[name.frameOrFirst()].prediction;
    if (name.is("gru_a_embed_exc")) return &model_.bunch[name.frameOrFirst()].excitation;
    return nullptr;
  }

  EmbeddingLayer& speakerSlot(LayerName name) {
    if (name.is("embed_speaker_feature_conv1")) return model_.conv1Speaker;
    if (name.is("embed_speaker_feature_conv2")) return model_.conv2Speaker;
    if (name.is("embed_speaker_gru_a")) return model_.gruASpeaker;
    if (name.is("embed_speaker_gru_b")) return model_.gruBSpeaker;
    name.refuse("Embedding");
  }

  DenseLayer& denseSlot(LayerName name) {
    if (name.is("gru_a_dense_feature")) return model_.conditionA;
    if (name.is("rnn_in_2")) return model_.betweenGrus;
    if (name.is("gru_b_dense_feature")) return model_.conditionB;
    if (name.is("feature_dense1")) return model_.dense1;
    if (name.is("feature_dense2")) return model_.dense2;
    if (name.is("rec_fd1_hw_dense")) {
      return model_.enhancerDenses[name.index(model_.enhancerDenses.size(), "rec_fd1_hw_dens")];
    }
    if (name.is("MIX_dense")) return model_.bunch[name.frameOrFirst()].mix;
    constexpr std::array kValues = {"MIX_proc_V0", "MIX_proc_V1", "MIX_proc_V2"};
    constexpr std::array kGates = {"MIX_proc_G0", "MIX_proc_G1", "MIX_proc_G2"};
    // The family gives the stage and the last digit the sample, so "MIX_proc_G1_3" is the gate of
    // stage 1 for the fourth sample.
    for (size_t stage = 0; stage < kValues.size(); ++stage) {
      if (name.is(kValues[stage])) return model_.bunch[name.frameOrFirst()].values[stage];
      if (name.is(kGates[stage])) return model_.bunch[name.frameOrFirst()].gates[stage];
    }
    name.refuse("Dense");
  }

  Conv1DLayer& convSlot(LayerName name) {
    if (name.is("feature_conv1")) return model_.conv1;
    if (name.is("feature_conv2")) return model_.conv2;
    if (name.is("feature_hw_conv")) {
      return model_.highways[name.index(model_.highways.size(), "feature_hw_conv")];
    }
    if (name.is("rec_fd1_hw_conv")) {
      return model_.enhancerConvs[name.index(model_.enhancerConvs.size(), "rec_fd1_hw_conv")];
    }
    name.refuse("Conv");
  }

  // Such as "dual_fc_2_1": the third sample of the bunch, and its low bits.
  MDenseLayer& mdenseSlot(LayerName name) {
    if (!name.is("dual_fc")) name.refuse("MDense");
    // In "dual_fc_2_1" the third character from the end is 2 and the last is 1. A bare "dual_fc"
    // gives 0 for both. "dual_fc_1" is refused, since its third character from the end is the
    // letter c.
    auto& halves = model_.bunch[name.frameOrBit(3, kMaxBunch)].dualFc;
    return halves[name.frameOrBit(1, halves.size())];
  }

  void load_embed(LayerName name) {
    if (EmbeddingLayer* slot = gruEmbeddingSlot(name)) return readInto(*slot);
    if (name.is("embed_pitch")) return readInto(model_.pitch);
    if (name.is("embed_cpitch")) return readInto(model_.coarsePitch);
    // These two families need their digit: without one, the last letter of the name is refused as
    // an index.
    if (name.is("embed_bunch_sample")) return readInto(model_.bunch[name.frame()].previousSample);
    if (name.is("embed_bunch_bit")) return readInto(model_.bunch[name.frame()].highBits);
    EmbeddingLayer& speakers = speakerSlot(name);
    readInto(speakers);
    // Each speaker embedding sets this, so the last one read decides.
    model_.speakerCount = speakers.rows();
  }

  void load_reduced_embed(LayerName name) {
    EmbeddingLayer* slot = gruEmbeddingSlot(name);
    if (!slot) name.refuse("Reduced embedding");
    *slot = EmbeddingLayer::Reduced(in_);
  }

  Activation readGruActivation() {
    const auto activation = in_.read<Activation>();
    in_.u8();  // the reset gate always acts after the recurrent product
    return activation;
  }

  void load_gru(LayerName name) {
    if (!name.is("gru_b")) name.refuse("GRU");
    GRULayer& gru = model_.gruB;
    gru.activation = readGruActivation();
    const size_t inputs = in_.dimension();
    const size_t size = in_.dimension();
    // Every input has one weight for each unit, or three if the input feeds all the gates.
    const StoredWeights inputWeights = in_.weights(inputs, model_.inputGates() * size);
    gru.recurrentWeights = {in_.weights(size, 3 * size), 3 * size, size,
                            Matrix::Stored::ColumnByColumn};
    // The input's bias is stored before the recurrent one. Both have 3 * size values, so no size
    // check would notice if they were swapped.
    gruB_ = {inputWeights, inputs, in_.floats(3 * size)};
    gru.recurrentBias = in_.floats(3 * size);
  }

  void load_sparse_gru(LayerName name) {
    if (!name.is("sparse_gru_a")) name.refuse("SparseGRU");
    SparseGRULayer& gru = model_.gruA;
    gru.activation = readGruActivation();
    const size_t size = in_.dimension();
    const size_t weightCount = in_.count();
    const size_t indexSize = in_.count();
    gru.diagonal = in_.floats(3 * size);
    // The items of a braced list are evaluated from left to right, which keeps the weights ahead
    // of the index as in the record.
    gruA_ = {in_.weights(1, weightCount), in_.integers(indexSize)};
    gru.bias = in_.floats(3 * size);
  }

  // Older models give the second GRU the frame's condition as further inputs. That part of the
  // product is the same for all samples of a frame, so it becomes a layer of the frame network.
  void splitGruInput() {
    const auto& [weights, inputs, bias] = *gruB_;
    // The weights are stored input by input, `width` values each, so a cut between two inputs is a
    // cut between two slices. With 512 inputs, 384 of them kept and a width of 48, the first 18432
    // weights stay and the other 6144 move.
    const size_t width = weights.size() / inputs;
    const size_t kept = model_.conditionB ? inputs : model_.gruA.size();
    // Otherwise the subtraction for `moved` would wrap around.
    RequireFit(kept <= inputs);
    constexpr auto kOrder = Matrix::Stored::ColumnByColumn;
    model_.gruB.inputWeights = {weights.slice(0, kept * width), width, kept, kOrder};
    if (model_.conditionB) return;
    const size_t moved = inputs - kept;
    // The activation stays linear, so the two products and the bias still add up to the undivided
    // one. init_model wants three values per unit from this layer, so the split fits only weights
    // that feed all three gates.
    model_.conditionB.weights = {weights.slice(kept * width, moved * width), width, moved, kOrder};
    model_.conditionB.bias = bias;
  }

  RecordReader in_;
  LPCNetModel& model_;
  std::optional<StoredSparseGru> gruA_;
  std::optional<StoredGruInput> gruB_;
};

}  // namespace

std::unique_ptr<LPCNetModel> lpcnet_model_load(ByteSpan bytes, std::string_view name) {
  // An exception destroys the partly filled model, so a caller gets either a complete one or null.
  try {
    auto model = std::make_unique<LPCNetModel>();
    ModelFile(bytes, *model).load(name);
    return model;
  } catch (const ReportedError& error) {
    std::puts(error.what());
  } catch (const ModelError&) {
  } catch (const std::bad_alloc&) {
    std::puts("memory allocation error: lpcnet_model");
    throw;
  }
  return nullptr;
}

std::unique_ptr<LPCNetModel> lpcnet_model_load(const std::string& path) {
  // The path doubles as the name that the message for an unknown record type prints.
  if (const auto bytes = ReadModelFile(path)) return lpcnet_model_load(AsBytes(*bytes), path);
  std::puts("invalid file pointer");
  return nullptr;
}

}  // namespace zuv::neural::lpcnet
