// Prints how much faster the neural kernels run with AVX2 than without, and how many seconds of
// audio a neural voice makes per second on one thread, and its acoustic decoder alone. The model
// has seeded weights at full size.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "port/neural/driver/driver.h"
#include "port/neural/driver/text_front.h"
#include "voicekit/neural/dice.h"
#include "voicekit/neural/seeded_models.h"

namespace {

using namespace zuv::neural;
namespace nn = zuv::voicekit::nn;

template <typename Work>
double BestSeconds(const Work& work) {
  constexpr int kRuns = 5;
  std::chrono::duration<double> best = std::chrono::hours(1);
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
  }
  return best.count();
}

Matrix SeededMatrix(size_t rows, size_t columns) {
  const zuv::Bytes bytes =
      zuv::voicekit::ByteWriter().table(nn::Dice(1).values(rows * columns)).take();
  return {{bytes, sizeof(float)}, rows, columns, Matrix::Stored::RowByRow};
}

// The kernel calls of a fifth of a second of speech: 10 decoder steps and 4800 samples.
double KernelSeconds(const Kernels& with, const zuv::neural::lpcnet::LPCNetModel& vocoder) {
  const size_t width = nn::kFullSizeAcoustic.decoderWidth;
  const size_t sizeA = vocoder.gruA.size(), classes = size_t{1} << vocoder.bits;
  const Matrix decoder = SeededMatrix(4 * width, 4 * width);
  const Matrix head = SeededMatrix(2 * classes, vocoder.gruB.size());
  Floats state(4 * width, 0.1f), buffer(4 * width);
  const Out sums = buffer;
  return BestSeconds([&] {
    for (int step = 0; step < 10; ++step) {
      with.gemm8(sums.data(), decoder, state.data());
      with.sigmoid(sums);
    }
    const std::array rows = {state.data(), state.data(), state.data()};
    for (int sample = 0; sample < 4800; ++sample) {
      with.addRows(sums.first(3 * sizeA), sums.data(), rows);
      with.sparseRecurrent(sums.subspan(sizeA, 3 * sizeA), vocoder.gruA.recurrentWeights,
                           vocoder.gruA.bias.data(), vocoder.gruA.diagonal.data(),
                           In(state).first(sizeA));
      with.gruGates(sums.first(sizeA), &sums[sizeA], &sums[sizeA]);
      with.gemm8(sums.data(), vocoder.gruB.inputWeights, state.data());
      with.gemm8(sums.data(), head, state.data());
      with.mixTanh(sums.first(classes), sums.data(), state.data(), 2);
      with.exponential(sums.first(classes), 1);
    }
  });
}

Symbols Sentence(const Tacotron& model) {
  return TextFront(model, {}).text_to_sequence(
      "{t h e} {t r a i n} {l e f t} {t h e} {s t a t i o n}, {o n} {t i m e}.", {});
}

// The time that speaking the sentence takes; `audioSeconds` becomes the length of what it says.
double SynthesisSeconds(const Tacotron& model, double& audioSeconds) {
  const Symbols sentence = Sentence(model);
  const auto count = [&](std::span<const int16_t> samples, unsigned rate) {
    audioSeconds += static_cast<double>(samples.size()) / rate;
  };
  return BestSeconds([&] {
    audioSeconds = 0;
    TacotronLPCNet(model, {.onAudio = count}).synthesize(sentence, {});
  });
}

// All steps of the acoustic decoder for the sentence, each of which reads its cells' weights.
double DecoderSeconds(const Tacotron& model, size_t& steps) {
  std::vector<int> ids;
  for (const Symbol& symbol : Sentence(model)) ids.push_back(symbol.id);
  const Encoding encoding = model.encoder->forward(ids, {});
  const DecoderCell& decoder = *model.decoder;
  const DropoutMasks masks;
  return BestSeconds([&] {
    Decoder_State state = decoder.getDecoderState(encoding.memory);
    for (steps = 0; decoder.forward(encoding.memory, {}, masks, state);) ++steps;
  });
}

}  // namespace

int main() {
  Tacotron model;
  model.initialize(
      nn::WriteModelStream(nn::SeededVoice(nn::kFullSizeAcoustic, nn::kFullSizeVocoder)));
  const double gain =
      KernelSeconds(kPlainKernels, *model.vocoder) / KernelSeconds(kernels(), *model.vocoder);
  std::printf("neural kernels: %.1f times as fast as the plain ones\n", gain);
  double audioSeconds = 0;
  const double seconds = SynthesisSeconds(model, audioSeconds);
  std::printf("neural voice: %.1f times real time\n", audioSeconds / seconds);
  size_t steps = 0;
  const double decoding = DecoderSeconds(model, steps);
  std::printf("its acoustic decoder alone: %.1f times real time, %.0f microseconds a step\n",
              audioSeconds / decoding, decoding / static_cast<double>(steps) * 1e6);
}
