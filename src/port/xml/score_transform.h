// The running mean and deviation of a stream of scores.
#pragma once

#include <cmath>
#include <cstdint>

namespace zuv::port {

struct TScoreTransform {
  float mean = 0;
  float deviation = 0;
  float meanOfSquares = 0;
  uint32_t count = 0;

  // Returns the new count.
  uint32_t Update(float score) {
    const auto before = static_cast<float>(count);
    mean = (mean * before + score) / (before + 1);
    meanOfSquares = (meanOfSquares * before + score * score) / (before + 1);
    const float variance = meanOfSquares - mean * mean;
    deviation = variance > 0 ? std::sqrt(variance) : 0;
    return ++count;
  }
};

}  // namespace zuv::port
