/*
 * Runs the LPCNet driver once on a text with a loaded model and keeps what its callbacks report.
 * Constructing a Recording does all the work: the text front makes the symbols, the driver speaks
 * them, and each reporting callback appends to a member.
 */
#include "port/neural/recording.h"

#include <cmath>

#include "port/neural/driver/text_front.h"

namespace zuv::test {

std::unique_ptr<neural::Tacotron> LoadVoice(const voicekit::nn::NeuralVoice& voice) {
  auto model = std::make_unique<neural::Tacotron>();
  model->initialize(voicekit::nn::WriteModelStream(voice));
  return model;
}

std::string Spell(const neural::Tacotron& model, const neural::Symbols& symbols) {
  std::string text;
  for (const auto& [id, controls] : symbols) {
    text += model.symbols[id].text;
    // A break of 0 is still written, as (0), and 0.3 becomes (300).
    if (controls.breakTime < 0) continue;
    text += '(' + std::to_string(std::lround(controls.breakTime * 1000)) + ')';
  }
  return text;
}

Recording::Recording(const neural::Tacotron& model, std::string_view text, int seed,
                     size_t stopAfter) {
  // The callbacks hold references to this object and to the arguments, so they must not outlive
  // the constructor.
  neural::SynthesisCallbacks callbacks;
  callbacks.onAudio = [&](std::span<const int16_t> more, unsigned) {
    samples.insert(samples.end(), more.begin(), more.end());
  };
  callbacks.onFeatures = [&](neural::In frame) {
    features.emplace_back(frame.begin(), frame.end());
  };
  callbacks.onDurations = [&](std::span<const int> ids, neural::In) {
    for (const int id : ids) passes += model.symbols[id].text;
    passes += ' ';
  };
  callbacks.onSymbol = [&](const std::string& symbol, uint64_t start, uint64_t, unsigned) {
    symbols += symbol;
    starts.push_back(start);
  };
  // Nothing trims `samples`, so the last block can carry it past `stopAfter`.
  callbacks.isStopping = [&] { return samples.size() >= stopAfter; };
  neural::TacotronLPCNet(model, callbacks)
      .synthesize(neural::TextFront(model, {}).text_to_sequence(text, {}), {}, seed);
}

}  // namespace zuv::test
