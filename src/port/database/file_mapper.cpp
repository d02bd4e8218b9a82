#include "port/database/file_mapper.h"

namespace zuv::port {

void ApplyMask(std::span<uint8_t> data, ByteSpan key, uint64_t position) {
  if (key.empty()) return;
  size_t at = position % key.size();
  for (uint8_t& byte : data) {
    byte ^= key[at];
    if (++at == key.size()) at = 0;
  }
}

}  // namespace zuv::port
