/*
 * Makes a complete NeuralVoice from a shape and a seed. One seeder draws the encoder, the decoder
 * and the postnet in that order from a single generator, and the vocoder gets a generator of its
 * own. The name tables are then written as text to match the sizes of the embeddings. The output
 * width of one part is computed again as the input width of the next, so a change of width in one
 * must be followed in the others.
 */
#include <algorithm>

#include "voicekit/neural/dice.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::voicekit::nn {
namespace {

// A symbol's id is its position here, so the letter a has id 10, and the length of 36 is the row
// count of the symbol embedding.
constexpr std::string_view kSymbols = "_~-,.!?012abcdefghijklmnopqrstuvwxyz";
constexpr size_t kGruGates = 3, kLstmGates = 4;
constexpr size_t kSpeakerDim = 3, kEmotionDim = 2;

// Keeps a reference to the shape, which must outlive it, but a copy of the version and element
// size. Each call draws new weights, so the order of the calls matters as well as the seed.
class AcousticSeeder {
 public:
  AcousticSeeder(const AcousticShape& shape, uint32_t seed)
      : shape_(shape), block_{shape.version, shape.elementSize}, dice_(seed) {}

  EncoderBlock encoder() {
    const size_t width = shape_.channels;
    EncoderBlock encoder = start<EncoderBlock>();
    encoder.speakingRate = shape_.speakingRate;
    encoder.symbols = dice_.embedding(kSymbols.size(), 2 * width);
    // A positive speaking rate takes one more input: 11 instead of 10 with 5 channels.
    encoder.prenet = prenet(width, 2 * width + (shape_.speakingRate > 0));
    for (size_t taps = 1; taps <= shape_.bankSize; ++taps) {
      encoder.cbhg.bank.push_back(convolution(width, width, taps));
    }
    // The bank's outputs are joined, so 3 convolutions of 5 channels give the first projection 15
    // inputs. It makes 6 of them, and the second returns to 5.
    encoder.cbhg.projections = {convolution(width + 1, shape_.bankSize * width, 3),
                                convolution(width, width + 1, 3)};
    while (encoder.cbhg.highways.size() < 4) {
      encoder.cbhg.highways.push_back({linear(width, width), linear(width, width)});
    }
    // Both directions together give 2 * width values per symbol, which the decoder counts on as
    // its memory size.
    encoder.cbhg.gru = {true, {cell(kGruGates, width, width), cell(kGruGates, width, width)}};
    if (!shape_.attentive) encoder.timing = timing();
    return encoder;
  }

  DecoderBlock decoder() {
    const size_t width = shape_.decoderWidth, memory = 2 * shape_.channels;
    const size_t frameValues = shape_.features * shape_.framesPerStep;
    DecoderBlock decoder = start<DecoderBlock>();
    decoder.framesPerStep = shape_.framesPerStep;
    decoder.encoderSize = memory;
    decoder.sparseBlockRows = shape_.sparseBlockRows;
    decoder.prenet = prenet(width / 4, frameValues);

    // Without attention a step sees the conditioned symbol and position of each of its frames: (10
    // + 4) * 2 = 28 by default, or 14 if steps are upsampled. With the 3 prenet outputs the first
    // cell then has 31 inputs.
    size_t context = (conditionedWidth() + shape_.positionWidth) *
                     (shape_.upsamplesSteps ? 1 : shape_.framesPerStep);
    size_t inputs = width / 4 + context;
    if (shape_.attentive) {
      // The context and the attention cell's hidden state together fill the first cell's input
      // exactly. A width of 12 gives 6 and 6, and an odd 13 gives 6 and 7.
      context = width / 2;
      inputs = width;
      decoder.speakers = dice_.embedding(shape_.speakers, kSpeakerDim);
      decoder.attention = attention(width / 4 + memory, width - context, context + width);
    }
    decoder.cells = {cell(kLstmGates, width, inputs), cell(kLstmGates, width, width)};
    for (Cell& one : decoder.cells) {
      // With a height of 0 thinOut() would never move on, so dense cells leave the loop here. Any
      // other height must divide 4 * decoderWidth.
      if (shape_.sparseBlockRows == 0) break;
      dice_.thinOut(one.input, shape_.sparseBlockRows, 0.5f);
      dice_.thinOut(one.recurrent, shape_.sparseBlockRows, 0.5f);
    }
    decoder.projection = linear(frameValues, width + context);
    return decoder;
  }

  PostnetBlock postnet() {
    PostnetBlock postnet = start<PostnetBlock>();
    postnet.activation = shape_.postnetActivation;
    for (ConvBlock& layer : postnet.layers)
      layer = convolution(shape_.features, shape_.features, 5);
    // These scales lie around 0 instead of 1, which keeps the last layer's normalised outputs
    // small.
    postnet.layers.back().gamma = dice_.values(shape_.features);
    return postnet;
  }

 private:
  // Copies only the shared base part; the fields of the derived block keep their defaults until
  // the caller sets them.
  template <typename Kind>
  Kind start() const {
    Kind block;
    static_cast<Block&>(block) = block_;
    return block;
  }

  size_t conditionedWidth() const {
    return 2 * shape_.channels + (shape_.speakers ? kSpeakerDim : 0) +
           (shape_.emotions ? kEmotionDim : 0);
  }

  Linear linear(size_t outputs, size_t inputs, float gain = 1) {
    return {dice_.matrix(outputs, inputs, gain), dice_.values(outputs)};
  }

  // The first layer is twice as wide as the second and has no bias.
  std::array<Linear, 2> prenet(size_t outputs, size_t inputs) {
    return {Linear{dice_.matrix(2 * outputs, inputs), {}}, linear(outputs, 2 * outputs)};
  }

  // Even tap counts get an empty bias, so a bank holds both kinds. The variances stay between 0.5
  // and 1.5, well away from 0.
  ConvBlock convolution(size_t outputs, size_t inputs, size_t taps) {
    ConvBlock block = {.taps = {},
                       .bias = dice_.values(taps % 2 ? outputs : 0),
                       .padding = static_cast<int>(taps / 2),
                       .gamma = dice_.values(outputs, 0.3f, 1),
                       .beta = dice_.values(outputs),
                       .mean = dice_.values(outputs),
                       .variance = dice_.values(outputs, 0.5f, 1)};
    // The taps' outputs are summed, so each is scaled down to keep the sum as large as that of a
    // single tap: with 4 taps the gain is 0.5.
    const float gain = 1 / std::sqrt(static_cast<float>(taps));
    while (block.taps.size() < taps) block.taps.push_back(dice_.matrix(outputs, inputs, gain));
    return block;
  }

  // The gates are stacked as rows. Cell::isLstm() tells the kinds apart by the ratio of recurrent
  // rows to columns, so that matrix must keep gates * hidden rows.
  Cell cell(size_t gates, size_t hidden, size_t inputs) {
    return {dice_.matrix(gates * hidden, inputs), dice_.matrix(gates * hidden, hidden),
            dice_.values(gates * hidden), dice_.values(gates * hidden)};
  }

  // Two bidirectional levels, the second fed by both directions of the first. The projection's
  // bias has no reach, so it is the mean rounded to 1/1024: 0.06 becomes 61/1024. The gain sets
  // how far predictions vary around it.
  Predictor predictor(size_t inputs, float mean, float gain) {
    const size_t width = shape_.channels;
    Predictor predictor = {{true, {}},
                           {dice_.matrix(1, 2 * width, gain), dice_.values(1, 0, mean)}};
    for (const size_t cellInputs : {inputs, inputs, 2 * width, 2 * width}) {
      predictor.lstm.cells.push_back(cell(kLstmGates, width, cellInputs));
    }
    return predictor;
  }

  EncoderBlock::Timing timing() {
    // A count of 0 speakers or emotions gives an empty grid. The spreads' predictor takes one
    // input more than the durations' one.
    return {shape_.framesPerStep,
            shape_.positionWidth,
            shape_.upsamplesSteps,
            dice_.embedding(shape_.speakers, kSpeakerDim),
            dice_.embedding(shape_.emotions, kEmotionDim),
            predictor(conditionedWidth(), 0.06f, 0.1f),
            predictor(conditionedWidth() + 1, 1.5f, 1)};
  }

  // It moves on by a symbol in about six frames, and wants to stop as soon as it may.
  DecoderBlock::Attention attention(size_t inputs, size_t hidden, size_t projected) {
    inputs += (shape_.speakers ? kSpeakerDim : 0) + (shape_.version == "1.1.0" ? 16 : 0);
    DecoderBlock::Attention attention = {
        cell(shape_.attentionLstm ? kLstmGates : kGruGates, hidden, inputs), linear(7, hidden),
        linear(6, 7, 0.2f), linear(1, projected, 0.2f)};
    // A reach of 0 gives the logarithm itself, rounded like other weights. For 2 frames per step
    // it is that of 1/3, a third of a symbol per step, thus 6 frames per symbol.
    const Values steps = dice_.values(2, 0, std::log(static_cast<float>(shape_.framesPerStep) / 6));
    // Replaces the drawn bias and must keep six values, one per output. The small gain of the
    // layer keeps its outputs near them.
    attention.mixture.bias = {steps[0], steps[1], -1, -0.75f, 0.25f, 0};
    attention.stop.bias = {1.5f};
    return attention;
  }

  const AcousticShape& shape_;
  Block block_;
  Dice dice_;
};

// With s and a count of 2 it gives the lines "s0 0" and "s1 1"; a count of 0 gives an empty text.
std::string NumberedNames(char initial, size_t count) {
  std::string text;
  for (size_t id = 0; id < count; ++id) {
    text += initial + std::to_string(id) + ' ' + std::to_string(id) + '\n';
  }
  return text;
}

}  // namespace

NeuralVoice SeededVoice(const AcousticShape& shape, const VocoderShape& vocoder, uint32_t seed) {
  AcousticSeeder seeder(shape, seed);
  // Braces evaluate their entries from left to right, which fixes the order in which the three
  // blocks draw.
  NeuralVoice voice = {seeder.encoder(),
                       seeder.decoder(),
                       seeder.postnet(),
                       SeededVocoder(vocoder, seed),
                       {{"spk_to_id.txt", NumberedNames('s', shape.speakers)},
                        {"spk_to_id_lpcnet.txt", NumberedNames('s', vocoder.speakers)},
                        {"emo_to_id.txt", NumberedNames('e', shape.emotions)},
                        {"lang_to_id.txt", ""},
                        {"spk_to_lang.txt", ""}}};
  // Each line is the symbol in quotes, a space and its id.
  for (size_t id = 0; id < kSymbols.size(); ++id) {
    voice.texts["symbols.txt"] +=
        std::string{'"', kSymbols[id], '"', ' '} + std::to_string(id) + '\n';
  }
  return voice;
}

// The voice must have timing, since the optional is dereferenced unchecked. Zeroed weights leave
// just the bias, so the prediction no longer depends on the symbol. Durations are in units of 100
// frames: 6 frames give 0.06.
void SetEvenDurations(NeuralVoice& voice, float frames) {
  const auto fix = [](Predictor& predictor, float value) {
    std::ranges::fill(predictor.projection.weights.values, 0.0f);
    predictor.projection.bias = {value};
  };
  fix(voice.encoder.timing->durations, frames / 100);
  fix(voice.encoder.timing->spreads, 0);
}

}  // namespace zuv::voicekit::nn
