/*
 * Finds steady high tones in a stream of frames and turns them down in the spectrum. Each frame is
 * joined to the end of the one before, faded at both ends, transformed, cleared of tones and
 * overlapped with the tail of the previous result, which delays the output by kDelay samples. A
 * tone counts only when the recent scores are high enough together. History, tail and scores pass
 * from call to call, so one HTRState must get the frames of one stream in order.
 */
#include "port/neural/lpcnet/tone_remover.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace zuv::neural::lpcnet {
namespace {

constexpr size_t kDelay = HTRState::kDelay;
// Going on takes less than starting, so a tone near the limit does not switch the filter on and
// off from frame to frame.
constexpr float kScoreToStart = 4.5f;
constexpr float kScoreToGoOn = 4;

// Room for the bins and for the neighbours of the last one.
using Magnitudes = std::array<float, Fft::kMaxSize / 2 + 32>;

// A bin of -1 marks a free place, and its ratio of 0 lets any positive ratio take it.
struct Candidate {
  int bin = -1;
  float ratio = 0;
};
using Candidates = std::array<Candidate, 4>;

// Its squares and those of its mirror image add up to 1.
const std::array<float, kDelay>& OverlapWindow() {
  static const auto window = [] {
    std::array<float, kDelay> values;
    for (size_t k = 0; k < kDelay; ++k) {
      // The angles of k and of its mirror image add up to a right angle, so one sine is the
      // other's cosine.
      values[k] = static_cast<float>(std::sin((k + 1) * std::numbers::pi / (2 * kDelay + 2)));
    }
    return values;
  }();
  return window;
}

Magnitudes calculate_magnitude(std::span<const Fft::Bin> spectrum, const ToneSearch& search) {
  Magnitudes magnitudes;
  const auto end = std::ranges::transform(spectrum, magnitudes.begin(), [](Fft::Bin bin) {
                     // The small addend keeps later divisions by a magnitude, or by a sum of them,
                     // away from zero.
                     return std::sqrt(bin.real() * bin.real() + bin.imag() * bin.imag()) + 1e-8f;
                   }).out;
  const auto lowest = magnitudes.begin() + (search.firstBin - search.neighbours - 1);
  // The search reads past the last bin. Filling that room with a low magnitude keeps it from
  // adding noise or a false peak.
  std::fill(end, magnitudes.end(), float{*std::min_element(lowest, end)});
  return magnitudes;
}

// The bins that stand out most from their neighbours, best first.
Candidates calculate_rs(const Magnitudes& m, const ToneSearch& search) {
  Candidates best;
  const size_t halfWidth = search.peakWeights.size() - 1;
  for (size_t bin = search.firstBin; bin < search.fft.bins(); ++bin) {
    float peak = search.peakWeights[0] * m[bin];
    for (size_t j = 1; j <= halfWidth; ++j) {
      peak += search.peakWeights[j] * (m[bin - j] + m[bin + j]);
    }
    float noise = 0;
    for (size_t j = halfWidth + 1; j <= halfWidth + search.neighbours; ++j) {
      noise += m[bin - j] + m[bin + j];
    }
    // The peak weights add up to 1 with both sides counted, as in 0.75 + 2 * 0.125, so this is a
    // weighted mean over a plain mean. A flat spectrum gives 1.
    const float ratio = static_cast<float>(2 * search.neighbours) * peak / noise;
    const auto place = std::ranges::find_if(best, [&](auto other) { return ratio > other.ratio; });
    if (place == best.end()) continue;
    // Ratios 6, 5, 3 and 0 with a new 4 become 6, 5, 4 and 3: the weakest drops out.
    std::shift_right(place, best.end(), 1);
    *place = {static_cast<int>(bin), ratio};
  }
  return best;
}

}  // namespace

// Ordered by transform size, because hf_tone_remover takes the first that is long enough.
std::vector<ToneSearch> MakeToneSearches() {
  return {{Fft(256), 37, 3, {0.75f, 0.125f}, 9, 0},
          {Fft(512), 74, 6, {0.7f, 0.125f, 0.025f}, 17, 1},
          {Fft(1024), 149, 12, {0.65f, 0.09f, 0.06f, 0.025f}, 25, 2},
          {Fft(2048), 298, 25, {0.65f, 0.09f, 0.06f, 0.025f}, 25, 2}};
}

void HTRState::hf_tone_remover(Out frame) {
  // The fades at the two ends are kDelay long each and would overlap in a shorter frame, which is
  // left as it is.
  if (frame.size() < kDelay) return;
  const auto fitting = std::ranges::find_if(
      searches_, [&](const ToneSearch& size) { return frame.size() + kDelay <= size.fft.size(); });
  const ToneSearch* search = fitting == searches_.end() ? nullptr : &*fitting;
  // Bin numbers and scores mean nothing at another transform size, so tracking starts afresh.
  if (search != tracking_.search) tracking_ = {.search = search};

  // Saved first, since the frame is overwritten in place, and stored in history_ only at the end,
  // since both branches still need the old one.
  Overlap latest;
  Put(latest, frame.last(kDelay));
  if (search) {
    filter(frame);
  } else {
    // A frame too long for any transform is still delayed by kDelay, so the timing stays the same.
    std::shift_right(frame.begin(), frame.end(), kDelay);
    Put(frame, history_);
  }
  history_ = latest;
}

void HTRState::filter(Out frame) {
  const Fft& fft = tracking_.search->fft;
  const auto& window = OverlapWindow();
  std::array<float, Fft::kMaxSize> samples{};
  Put(Put(samples, history_), frame);
  for (size_t k = 0; k < kDelay; ++k) {
    samples[k] *= window[k];
    samples[frame.size() + kDelay - 1 - k] *= window[k];
  }

  std::array<Fft::Bin, Fft::kMaxSize / 2 + 1> spectrum;
  fft.forward_transform(spectrum, samples);
  removeTones(std::span(spectrum).first(fft.bins()));
  fft.inverse_transform(samples, spectrum);

  for (size_t k = 0; k < kDelay; ++k) {
    // Both parts were faded once before the transform and are faded again here. The squared
    // weights add up to 1, so a spectrum left alone gives back the input. The old tail must be
    // used before the new one replaces it below.
    samples[k] = samples[k] * window[k] + tail_[k] * window[kDelay - 1 - k];
  }
  Put(frame, In(samples).first(frame.size()));
  Put(tail_, In(samples).subspan(frame.size(), kDelay));
}

void HTRState::removeTones(std::span<Fft::Bin> spectrum) {
  const ToneSearch& search = *tracking_.search;
  const Magnitudes magnitudes = calculate_magnitude(spectrum, search);
  const Candidates candidates = calculate_rs(magnitudes, search);
  const int top = candidates[0].bin;

  auto& scores = tracking_.scores;
  std::shift_right(scores.begin(), scores.end(), 1);
  scores[0] = candidates[0].ratio;
  const float score = 0.2f * std::accumulate(scores.begin(), scores.end(), 0.0f);
  // Cleared in advance, so that the early return below leaves no tone behind.
  const int previous = std::exchange(tracking_.toneBin, -1);
  // The sum of the kept scores must exceed 22.5 to start and 20 to go on.
  if (top < 0 || !(score > (previous < 0 ? kScoreToStart : kScoreToGoOn))) return;
  tracking_.toneBin = top;

  const In around = In(magnitudes).subspan(top - search.levelBins / 2, search.levelBins);
  // A quarter of the mean magnitude around the strongest bin: a mean of 8 gives a level of 2.
  float level = 0.25f * (std::accumulate(around.begin(), around.end(), 0.0f) /
                         static_cast<float>(search.levelBins));
  const auto clampAround = [&](int centre) {
    if (centre < 0) return;
    const size_t end = std::min(centre + search.clampHalfWidth + 1, spectrum.size());
    for (size_t bin = centre - search.clampHalfWidth; bin < end; ++bin) {
      // A real factor changes the size of a bin and keeps its phase. At level 2, a bin of
      // magnitude 10 is multiplied by 0.2.
      if (magnitudes[bin] >= level) spectrum[bin] *= level / magnitudes[bin];
    }
  };
  // The last frame's tone takes the place of the weakest candidate.
  clampAround(previous);
  // Four places are treated either way, and the level falls by a tenth after each candidate: 2,
  // 1.8, 1.62.
  for (size_t i = 0; i < candidates.size() - (previous < 0 ? 0 : 1); ++i) {
    clampAround(candidates[i].bin);
    level *= 0.9f;
  }
}

}  // namespace zuv::neural::lpcnet
