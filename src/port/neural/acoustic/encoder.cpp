/*
 * Embeds symbol ids and runs them through the prenet and the CBHG; a model without attention then
 * has the result spread over decoder rows. The constructors read the model in file order, and the
 * header decides whether timing_ exists, which in turn picks the path through forward(). Without
 * attention, forward_nat() joins speaker and emotion to each symbol and fits the durations to
 * whole steps. That has to come first, because the number of steps sets the size of the memory
 * that the upsampler and the positions fill.
 */
#include "port/neural/acoustic/encoder.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace zuv::neural {
namespace {

constexpr float kFramesPerSecond = 100;
// About twenty minutes, which the longest piece of a sentence does not reach.
constexpr float kMostFrames = 1 << 17;
// No weights stand behind these two sizes, so the file's length does not bound them.
constexpr size_t kMostFramesPerStep = 256;
constexpr size_t kWidestPositions = 4096;

std::optional<Embedding> ReadEmbeddingIf(bool present, RecordReader& in) {
  return present ? std::optional<Embedding>(in) : std::nullopt;
}

// Turns seconds into frames that fill whole decoder steps, and returns the number of steps.
size_t ScaleToSteps(Out durations, size_t framesPerStep) {
  float total = 0;
  for (float& duration : durations) {
    // A NaN would pass the length check below, as it compares false, and then reach a cast to
    // size_t that is undefined for it.
    if (!std::isfinite(duration)) throw std::runtime_error("a duration is not finite");
    total += duration = std::max(duration, 0.0f) * kFramesPerSecond;
  }
  if (total > kMostFrames) throw std::runtime_error("the durations are too long");

  const float step = static_cast<float>(framesPerStep);
  const auto steps = static_cast<size_t>(total / step);
  const float remainder = total - static_cast<float>(steps) * step;
  // A leftover of up to a hundredth of a frame, such as rounding gives, opens no further step.
  // Empty durations also return here, before the indexing below.
  if (remainder <= 0.01f) return steps;
  // The last symbol only marks the end; the one before it is the closing pause.
  durations[durations.size() - std::min<size_t>(durations.size(), 2)] += step - remainder;
  // With 3 frames per step, durations of 5 and 2 frames leave a remainder of 1, so the first
  // becomes 7 and 3 steps hold all 9 frames.
  return steps + 1;
}

// Sines and cosines of each row's position in its symbol, in the last `width` columns.
void AddPositions(Frames& rows, std::span<const int> positions, size_t width) {
  constexpr float kLog10000 = 9.2103405f;
  const size_t first = rows.width() - width;
  for (size_t j = 0; j < width; j += 2) {
    const float frequency = std::exp(-static_cast<float>(j) * kLog10000 / width);
    for (size_t t = 0; t < rows.size(); ++t) {
      const float angle = static_cast<float>(positions[t]) * frequency;
      rows[t][first + j] = std::sin(angle);
      rows[t][first + j + 1] = std::cos(angle);
    }
  }
}

}  // namespace

Encoder::Header::Header(RecordReader& in) : version(FileHeader(in).version) {
  // Below 1.2 the defaults stand, which describe a model with attention and without a speaking
  // rate in its header.
  if (version < Version("1.2")) return;
  in.elementSize();
  speakingRate = in.f32();
  nonAttentive = in.u32() != 0;
  framesPerStep = in.u32();
  hasSpeakers = in.u32() != 0;
  hasEmotions = in.u32() != 0;
  positionWidth = std::max(in.i32(), 0);
  upsamplesSteps = in.u32() != 0;
  // framesPerStep is a divisor later, and AddPositions() writes columns in pairs, so an odd width
  // would run past the row. With attention neither value is used.
  RequireFit(!nonAttentive || (framesPerStep > 0 && framesPerStep <= kMostFramesPerStep &&
                               positionWidth % 2 == 0 && positionWidth <= kWidestPositions));
}

Encoder::Timing::Timing(RecordReader& in, const Header& header)
    : speakers(ReadEmbeddingIf(header.hasSpeakers, in)),
      emotions(ReadEmbeddingIf(header.hasEmotions, in)),
      predictor(in),
      upsampler(in) {}

Encoder::Encoder(RecordReader& in)
    : header_(in), symbols_(in), prenet_(in), rateInput_(load_spk_rate(in)), cbhg_(in) {
  RequireFit(prenet_.inputs() == symbols_.dim() + (rateInput_ ? 1 : 0) &&
             cbhg_.inputs() == prenet_.outputs());
  if (!header_.nonAttentive) return;
  timing_.emplace(in, header_);
  // conditionedWidth() looks into timing_, so this check has to follow emplace().
  RequireFit(timing_->predictor.inputs() == conditionedWidth() &&
             timing_->upsampler.inputs() == conditionedWidth());
}

std::optional<float> Encoder::load_spk_rate(RecordReader& in) const {
  if (header_.version != Version("1.1.0")) {
    return header_.speakingRate > 0 ? std::optional(header_.speakingRate) : std::nullopt;
  }
  // This version only tells whether there is a rate input; its value is always the same.
  constexpr float kFixedRate = 14;
  const float stored = in.f32();
  std::puts(fmt::format("spk_rate = {:f}", stored).c_str());
  // Zero counts as present here, whereas the header's rate has to be above zero.
  return stored >= 0 ? std::optional(kFixedRate) : std::nullopt;
}

size_t Encoder::conditionedWidth() const {
  return cbhg_.outputs() + (timing_->speakers ? timing_->speakers->dim() : 0) +
         (timing_->emotions ? timing_->emotions->dim() : 0);
}

size_t Encoder::dim() const {
  if (isAttentive()) return cbhg_.outputs();
  return (conditionedWidth() + header_.positionWidth) * rowsPerStep();
}

Frames Encoder::encodeSymbols(std::span<const int> ids) const {
  Floats input(prenet_.inputs(), rateInput_.value_or(0)), hidden(prenet_.hiddenWidth());
  Frames rows(ids.size(), prenet_.outputs());
  for (size_t i = 0; i < ids.size(); ++i) {
    // Put() overwrites only the front, so the rate set above stays in the last element for every
    // symbol.
    Put(input, symbols_.row(ids[i]));
    prenet_.forward(rows[i], input, hidden);
  }
  return cbhg_.forward(rows);
}

Encoding Encoder::forward(std::span<const int> ids, const Speaking& speaking, In seconds) const {
  Frames encoded = encodeSymbols(ids);
  return isAttentive() ? Encoding{std::move(encoded), {}, {}}
                       : forward_nat(encoded, speaking, seconds);
}

Encoding Encoder::forward_nat(const Frames& encoded, const Speaking& speaking, In seconds) const {
  const In speaker = timing_->speakers ? timing_->speakers->row(speaking.speaker) : In();
  const In emotion = timing_->emotions ? timing_->emotions->row(speaking.emotion) : In();
  Frames symbols(encoded.size(), conditionedWidth());
  for (size_t i = 0; i < symbols.size(); ++i) {
    Put(Put(Put(symbols[i], encoded[i]), speaker), emotion);
  }

  Encoding encoding;
  // Given durations of any other length are passed over in favour of the predicted ones.
  encoding.durations = seconds.size() == symbols.size()
                           ? std::vector(seconds.begin(), seconds.end())
                           : timing_->predictor.forward(symbols);
  const size_t steps = ScaleToSteps(encoding.durations, header_.framesPerStep);
  std::vector<float> rowCounts = encoding.durations;
  if (header_.upsamplesSteps) {
    // The upsampler counts in rows: 6 frames at 3 per step become 2, while encoding.durations
    // stays in frames.
    for (float& count : rowCounts) count /= static_cast<float>(header_.framesPerStep);
  }

  Frames& rows = encoding.memory;
  rows = Frames(steps * rowsPerStep(), symbols.width() + header_.positionWidth);
  const std::vector<size_t> heaviest = timing_->upsampler.forward(rows, symbols, rowCounts);
  AddPositions(rows, calc_positions(rowCounts, rows.size()), header_.positionWidth);
  for (size_t step = 0; step < steps; ++step) {
    // The middle row speaks for the step: with 3 rows per step, step 2 takes row 7.
    encoding.attended.push_back(heaviest[step * rowsPerStep() + rowsPerStep() / 2]);
  }
  return encoding;
}

}  // namespace zuv::neural
