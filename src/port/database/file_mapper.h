// A file, or a window of one, as read-only memory.
#pragma once

#include <cstdint>
#include <string>

#include "utilities/byte_reader.h"

namespace zuv::port {

// Whatever fails, the mapping is left empty. Several threads may read the bytes.
class FileMapper {
 public:
  FileMapper() = default;
  explicit FileMapper(const std::string& path);
  // The window must lie inside the file. The descriptor stays the caller's, and may be closed.
  FileMapper(int descriptor, uint64_t offset, uint64_t size);
  FileMapper(FileMapper&& other) noexcept;
  FileMapper& operator=(FileMapper&& other) noexcept;
  ~FileMapper() { close(); }

  ByteSpan bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  void close();

 private:
  ByteSpan bytes_;
};

// XORs `data` with the repeating `key`, starting at key byte `position`. Doing it twice restores
// the data. An empty key changes nothing.
void ApplyMask(std::span<uint8_t> data, ByteSpan key, uint64_t position = 0);

}  // namespace zuv::port
