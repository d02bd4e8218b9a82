/*
 * Splits a sentence into pieces and speaks them one after another, running passes over each piece
 * until it is done or must be started over. synthesize() resets the sentence's state, and
 * speakPiece() resets the vocoder and the generator for each attempt. Silence covers the leading
 * and closing breaks and the joints between pieces. The constructor changes the floating-point
 * mode of the calling thread and the destructor puts it back, so both have to run on the same
 * thread.
 */
#include "port/neural/driver/driver.h"

#include <pmmintrin.h>

#include <cmath>

#include "port/neural/driver/pass.h"
#include "port/neural/driver/text_front.h"
#include "port/xml/xstring.h"

namespace zuv::neural {

DriverOptions::DriverOptions(const Config& config) {
  const auto readAtLeast = [&](std::string_view key, int& option, int least) {
    if (const int value = string_to_number(config.get(key), option); value >= least) option = value;
  };
  readAtLeast("post_steps", postSteps, 1);
  readAtLeast("window_size", windowSize, 0);
  config.read("join_sequnce_frames", joinFrames);
  config.read("max_sequnce_length", maxSequenceLength);
  constexpr int kCutMargin = 30;
  // This default comes from the length just read, 10000 giving 9970, and has to be set before a
  // cut position in the configuration can replace it.
  maxCutPosition = std::max(maxSequenceLength, 0) - kCutMargin;
  config.read("max_cut_sequence_pos", maxCutPosition);
  config.read("break_margin", breakMargin);
  config.read("seed", seed);
  config.read("drop1_p", firstDropout);
  config.read("drop2_p", secondDropout);
  config.read("control.rate", controls.rate);
  config.read("control.pitch", controls.pitch);
  config.read("control.volume", controls.volume);
}

// Drawn by hand, because the distributions of the standard library differ between its makers.
void DrawDropoutMask(Out mask, double probability, std::mt19937& generator) {
  const double keep = 1 - probability;
  // A chance of 0.5 to survive gives 2, but 0.7 gives 1, since 1.43 is cut to a whole number.
  const auto survivor = static_cast<float>(keep > 0 ? port::TruncateToInt(1 / keep) : 0);
  for (float& element : mask) {
    const auto low = static_cast<double>(generator());
    const auto high = static_cast<double>(generator());
    // Rounding can bring the product to 1, which would drop an element even at probability 0; the
    // limit keeps it just below.
    const double drawn = std::min((low + high * 0x1p32) * 0x1p-64, 1 - 0x1p-53);
    element = drawn < keep ? survivor : 0;
  }
}

TacotronLPCNet::TacotronLPCNet(const Tacotron& model, SynthesisCallbacks callbacks)
    : model_(model),
      callbacks_(std::move(callbacks)),
      options_(model.config),
      renderer_(*model.vocoder, callbacks_),
      hostFloatControl_(_mm_getcsr()) {
  _mm_setcsr(hostFloatControl_ | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
}

TacotronLPCNet::~TacotronLPCNet() { _mm_setcsr(hostFloatControl_); }

void TacotronLPCNet::synthesize(const Symbols& symbols, const Speaking& speaking, int seed) {
  if (symbols.empty()) return;
  speaking_ = speaking;
  seed_ = seed < 0 ? options_.seed : seed;
  samplePosition_ = eventSample_ = 0;
  if (const float leading = symbols.front().controls.breakTime; leading > 0) pause(leading);

  std::vector<Symbols> pieces =
      TextFront(model_, {})
          .split_sequences(symbols, options_.maxSequenceLength, options_.maxCutPosition);
  for (size_t i = 0; i < pieces.size(); ++i) {
    while (speakPiece(pieces[i], i == 0, i + 1 == pieces.size())) continue;
  }
}

bool TacotronLPCNet::speakPiece(Symbols& piece, bool isFirst, bool isLast) {
  vocoder().init();
  if (!isFirst) {
    samplePosition_ += renderer_.renderSilence(options_.joinFrames, model_.vocoder->sizes.samples);
  }
  // Each attempt at a piece begins with the same seed, so its random numbers do not depend on the
  // pieces before it.
  generator_.seed(seed_ < 0 ? std::mt19937::default_seed : seed_);
  if (piece.empty()) return false;

  // The closing break is given as silence, not worked into the frames.
  const float closingBreak = std::exchange(piece.back().controls.breakTime, kNoBreak);
  // A piece that is started over may already have its end symbol. An added one copies the controls
  // after the break has been taken out of them.
  if (piece.back().id != model_.symbols.end)
    Append(piece, model_.symbols.end, piece.back().controls);

  PassEnd end = PassEnd::GoOn;
  while (end == PassEnd::GoOn && !renderer_.isStopping()) end = Pass(*this, piece).run();
  if (!isLast || closingBreak > 0) pause(closingBreak);
  return end == PassEnd::StartOver;
}

// A negative time stands for the silence between two pieces.
void TacotronLPCNet::pause(float seconds) {
  vocoder().set_lpcnet_rate(options_.controls.rate);
  const int frames = seconds >= 0 ? renderer_.framesIn(seconds) : options_.joinFrames;
  samplePosition_ += renderer_.renderSilence(frames, vocoder().frameSize());
}

}  // namespace zuv::neural
