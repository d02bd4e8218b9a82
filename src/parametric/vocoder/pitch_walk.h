// The walk through a chunk of speech that says where the vocoder puts its waves: a pitch period
// apart in voiced frames, a frame period apart in the others.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "parametric/generation/speech_parameters.h"

namespace zuv {

struct WavePlace {
  size_t frame = 0;
  bool voiced = false;
  float period = 0;    // samples
  size_t start = 0;    // the sample on which the wave begins
  float fraction = 0;  // how far behind that sample it should begin: -0.5 to 0.5
};

class PitchWalk {
 public:
  struct Settings {
    int samplingRate = 0;
    size_t framePeriod = 0;
    size_t waveLength = 0;
    float shortestPeriod = 0;
    float longestPeriod = 0;
  };

  explicit PitchWalk(const Settings& settings) : settings_(settings) {}

  // `pitchShift` is in Hz.
  void Start(const SpeechParameters& speech, float pitchShift);

  // The walk ends early enough for its last wave to fit into the chunk.
  bool done() const { return position_ >= end_; }
  size_t nextStart() const { return static_cast<size_t>(position_ + 0.5f); }
  WavePlace Step();

  // In samples for each frame, with short unvoiced gaps bridged.
  std::span<const float> periods() const { return periods_; }

 private:
  void BridgeGaps();
  size_t FrameAt(float position) const;

  Settings settings_;
  std::vector<float> periods_;
  std::vector<bool> voiced_;
  float position_ = 0;  // counts samples from 1
  float end_ = 0;
};

}  // namespace zuv
