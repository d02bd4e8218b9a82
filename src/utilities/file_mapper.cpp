#include "utilities/file_mapper.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zuv {
namespace {

constexpr uint64_t kPageSize = 4096;

// 0 for anything but a regular file.
uint64_t LengthOf(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

}  // namespace

FileMapper::FileMapper(const std::string& path) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return;
  *this = FileMapper(descriptor, 0, LengthOf(descriptor));
  ::close(descriptor);
}

FileMapper::FileMapper(int descriptor, uint64_t offset, uint64_t size) {
  // Reading a mapped page beyond the end of the file would kill the process.
  const uint64_t length = LengthOf(descriptor);
  if (size == 0 || offset > length || size > length - offset) return;
  const uint64_t lead = offset % kPageSize;
  const void* pages = mmap(nullptr, lead + size, PROT_READ, MAP_PRIVATE, descriptor, offset - lead);
  if (pages != MAP_FAILED) bytes_ = {static_cast<const uint8_t*>(pages) + lead, size};
}

FileMapper::FileMapper(FileMapper&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}

FileMapper& FileMapper::operator=(FileMapper&& other) noexcept {
  std::swap(bytes_, other.bytes_);
  return *this;
}

void FileMapper::ReleasePages(ByteSpan part) const {
  const uintptr_t start = reinterpret_cast<uintptr_t>(part.data());
  const uintptr_t first = (start + kPageSize - 1) / kPageSize * kPageSize;
  const uintptr_t end = (start + part.size()) / kPageSize * kPageSize;
  // The mapping is never written, so its pages can only come back as the file has them.
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

void FileMapper::close() {
  if (empty()) return;
  const size_t lead = reinterpret_cast<uintptr_t>(bytes_.data()) % kPageSize;
  munmap(const_cast<uint8_t*>(bytes_.data() - lead), lead + bytes_.size());
  bytes_ = {};
}

}  // namespace zuv
