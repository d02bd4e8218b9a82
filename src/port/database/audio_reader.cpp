#include "port/database/audio_reader.h"

#include <algorithm>
#include <cstring>

#include "port/database/file_mapper.h"

namespace zuv::port {

size_t TPCMAudioReader::readAt(uint64_t position, std::span<int16_t> samples) const {
  if (position >= size() || samples.empty()) return 0;
  const size_t count = std::min(samples.size(), size() - position);
  const std::span bytes(reinterpret_cast<uint8_t*>(samples.data()), count * sizeof(int16_t));
  const uint64_t offset = position * sizeof(int16_t);
  std::memcpy(bytes.data(), bytes_.data() + offset, bytes.size());
  ApplyMask(bytes, key_, offset);
  return count;
}

}  // namespace zuv::port
