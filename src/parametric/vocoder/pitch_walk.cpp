#include "parametric/vocoder/pitch_walk.h"

#include <algorithm>
#include <cmath>

#include "parametric/vocoder/fixed_point.h"

namespace zuv {
namespace {

constexpr float kLowestF0 = 60;
constexpr float kHighestF0 = 800;
constexpr float kFixedLogF0 = 4.787492f;  // 120 Hz
constexpr size_t kLongestBridge = 4;      // frames from one voiced frame to the next
constexpr float kEndMargin = 10;

float F0(const SpeechParameters& speech, size_t frame, float shift) {
  if (speech.hasF0) {
    return ClampNumber(std::exp(speech.logF0[frame][0]) + shift, kLowestF0, kHighestF0);
  }
  const float fixed = std::exp(kFixedLogF0) + shift;
  return fixed > 0 ? fixed : kLowestF0;
}

}  // namespace

void PitchWalk::Start(const SpeechParameters& speech, float pitchShift) {
  const auto rate = static_cast<float>(settings_.samplingRate);
  voiced_ = speech.voiced;
  periods_.assign(speech.frames(), static_cast<float>(settings_.framePeriod));
  for (size_t i = 0; i < periods_.size(); ++i) {
    if (voiced_[i]) periods_[i] = rate / F0(speech, i, pitchShift);
  }
  BridgeGaps();
  const size_t samples = std::min(speech.frames() * settings_.framePeriod, kMostChunkSamples);
  end_ = static_cast<float>(samples) - static_cast<float>(settings_.waveLength) - kEndMargin;
  position_ = 1;
}

// A longer bridge overwrites a shorter one, and with it voiced frames under it.
void PitchWalk::BridgeGaps() {
  for (size_t i = 0; i + 2 < periods_.size(); ++i) {
    if (!voiced_[i] || voiced_[i + 1]) continue;
    for (size_t span = 2; span <= kLongestBridge && i + span < periods_.size(); ++span) {
      if (!voiced_[i + span]) continue;
      const auto share = [&](size_t n) { return static_cast<float>(n) / static_cast<float>(span); };
      for (size_t k = 1; k < span; ++k) {
        voiced_[i + k] = true;
        periods_[i + k] = share(span - k) * periods_[i] + share(k) * periods_[i + span];
      }
    }
  }
}

// The frame whose first sample is nearest.
size_t PitchWalk::FrameAt(float position) const {
  const auto sample =
      static_cast<size_t>(ClampNumber(position + 0.5f, 1, 2 * kMostChunkSamples)) - 1;
  const size_t framePeriod = settings_.framePeriod;
  return std::min((2 * sample + framePeriod) / (2 * framePeriod), periods_.size() - 1);
}

WavePlace PitchWalk::Step() {
  const size_t frame = FrameAt(position_);
  WavePlace place{frame, voiced_[frame], periods_[frame], nextStart()};
  place.fraction = position_ - static_cast<float>(place.start);

  if (place.voiced) {
    // The pitch halfway through the period stands for all of it.
    const size_t midway = (frame + 1 + FrameAt(position_ + place.period)) / 2;
    place.period = ClampNumber(periods_[midway], settings_.shortestPeriod, settings_.longestPeriod);
    position_ += place.period;
  } else if (const size_t next = FrameAt(position_ + place.period); voiced_[next]) {
    // The first pulse after noise falls on the first sample of its frame.
    position_ = std::max(static_cast<float>(next * settings_.framePeriod + 1), position_ + 1);
  } else {
    position_ += place.period;
  }
  return place;
}

}  // namespace zuv
