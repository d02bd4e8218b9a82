// Recorded samples inside a voice file.
#pragma once

#include <cstdint>
#include <span>

#include "utilities/byte_reader.h"

namespace zuv::port {

// A view of 16-bit samples, unmasked as they are read. It keeps no position, so threads may share
// it; it must not outlive its voice.
class TPCMAudioReader {
 public:
  TPCMAudioReader() = default;
  // `key` is empty for samples that are not masked.
  TPCMAudioReader(ByteSpan bytes, ByteSpan key) : bytes_(bytes), key_(key) {}

  size_t size() const { return bytes_.size() / sizeof(int16_t); }
  bool canRead() const { return size() != 0; }

  // Fills `samples` from sample `position` on; returns how many there were.
  size_t readAt(uint64_t position, std::span<int16_t> samples) const;

 private:
  ByteSpan bytes_;
  ByteSpan key_;
};

}  // namespace zuv::port
