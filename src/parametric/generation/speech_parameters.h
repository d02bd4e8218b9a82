// What parameter generation hands to the vocoder: one chunk of speech, frame by frame.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zuv {

// The vocoders count samples in floats, which is exact up to here.
inline constexpr size_t kMostChunkSamples = size_t{1} << 24;

// One row of `order` values per frame.
class Trajectory {
 public:
  Trajectory() = default;
  Trajectory(size_t frames, size_t order) : order_(order), values_(frames * order) {}

  size_t order() const { return order_; }
  size_t frames() const { return order_ == 0 ? 0 : values_.size() / order_; }
  std::span<float> operator[](size_t frame) { return {&values_[frame * order_], order_}; }
  std::span<const float> operator[](size_t frame) const {
    return {&values_[frame * order_], order_};
  }

 private:
  size_t order_ = 0;
  std::vector<float> values_;
};

struct SpeechParameters {
  Trajectory spectrum;      // mel-cepstrum
  Trajectory logF0;         // natural log of Hz; 0 in unvoiced frames
  Trajectory aperiodicity;  // dB per band
  std::vector<bool> voiced;
  bool hasF0 = true;  // cleared: logF0 is all 0, and voiced frames get a fixed pitch

  size_t frames() const { return voiced.size(); }
};

}  // namespace zuv
