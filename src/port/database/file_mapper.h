// Read-only views of the port's files, and the mask that hides some of them.
#pragma once

#include <cstdint>
#include <span>

#include "utilities/file_mapper.h"

namespace zuv::port {

// XORs `data` with the repeating `key`, starting at key byte `position`. Doing it twice restores
// the data. An empty key changes nothing.
void ApplyMask(std::span<uint8_t> data, ByteSpan key, uint64_t position = 0);

}  // namespace zuv::port
