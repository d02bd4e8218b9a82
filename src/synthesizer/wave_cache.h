// Prerecorded waves by sentence text. Nothing fills the cache yet, so only GetWave does any work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utilities/byte_reader.h"
#include "zuv/result.h"

namespace zuv {

// A prerecorded wave is a phrase or so: more than 20 minutes at 24 kHz is not read.
inline constexpr uint64_t kMostWaveBytes = 64 << 20;

class CCache {
 public:
  _eTypeResult Load(std::string_view /*folder*/) { return kResultNotImplemented; }
  void Unload() {}
  // The name of the wave for `text`; null if there is none.
  const char* FindWave(std::string_view /*text*/) const { return nullptr; }
  // The bytes of the samples in a WAV file.
  std::optional<Bytes> GetWave(const std::string& name) const;
};

}  // namespace zuv
