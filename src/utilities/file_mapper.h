// A file, or a window of one, as read-only memory that processes share.
//
// The size is read once, when the file is mapped. A file that is cut shorter in place while mapped
// would crash the process that reads the lost pages; one that is replaced by renaming another over
// it is harmless, since the mapping keeps the old one.
//
// Pages that this process has read count as its own memory unless another process maps them too.
// A loader that has checked a whole file can give them back: they are read again from the file
// when next used, as the system would do anyway once it needs the memory.
#pragma once

#include <cstdint>
#include <string>

#include "utilities/byte_reader.h"

namespace zuv {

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

  // Drops this process's copies of the whole pages inside `part`, which must lie in the mapping.
  // The bytes stay the same, and may be read from any thread meanwhile.
  void ReleasePages(ByteSpan part) const;

 private:
  ByteSpan bytes_;
};

}  // namespace zuv
