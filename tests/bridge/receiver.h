// Samples received while allocations are counted, so that receiving them asks for no block.
#pragma once

#include <algorithm>
#include <cstddef>

#include "bridge/port_voice.h"

namespace zuv::test {

// Receives up to a minute of samples; the rest are dropped, which a test's comparison then shows.
struct Receiver {
  static constexpr size_t kRoom = 60 * PortVoice::kRate;

  Receiver() { samples.reserve(kRoom); }
  void Take(const void* data, size_t bytes) {
    const auto* first = static_cast<const int16_t*>(data);
    const size_t count = std::min(bytes / 2, samples.capacity() - samples.size());
    samples.insert(samples.end(), first, first + count);
  }
  Pcm samples;
};

}  // namespace zuv::test
