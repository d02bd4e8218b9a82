// The 44 bytes that begin a WAV file of PCM samples.
#pragma once

#include <array>
#include <cstdint>

namespace zuv {

struct WaveHeader {
  // What the RIFF chunk holds besides the samples.
  static constexpr uint32_t kRiffOverhead = 36;

  // For 16-bit mono samples.
  static constexpr WaveHeader Mono16(uint32_t samplingRate, uint32_t dataBytes) {
    return {.riffBytes = dataBytes + kRiffOverhead,
            .samplingRate = samplingRate,
            .bytesPerSecond = samplingRate * 2,
            .dataBytes = dataBytes};
  }

  std::array<char, 4> riff = {'R', 'I', 'F', 'F'};
  uint32_t riffBytes = kRiffOverhead;
  std::array<char, 8> waveFormat = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  uint32_t formatBytes = 16;
  uint16_t encoding = 1;  // PCM
  uint16_t channels = 1;
  uint32_t samplingRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t bytesPerFrame = 2;
  uint16_t bitsPerSample = 16;
  std::array<char, 4> data = {'d', 'a', 't', 'a'};
  uint32_t dataBytes = 0;
};

static_assert(sizeof(WaveHeader) == 44);

}  // namespace zuv
