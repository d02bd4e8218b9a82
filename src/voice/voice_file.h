// One open file of a voice: a whole file opened by path, or a part of a file that the host opened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "utilities/byte_reader.h"
#include "utilities/shared_bytes.h"
#include "zuv/voice.h"

namespace zuv {

// Files smaller than this are read rather than mapped: a copy costs less than their pages.
inline constexpr uint64_t kSmallestMappedFile = 64 * 1024;

// A descriptor number, shared by every record and open file that names it.
class SharedDescriptor;

// Reads never move the descriptor's position, so copies and threads do not disturb each other.
// The descriptor is closed when the last file or record that names it is gone.
class VoiceFile {
 public:
  // Nothing unless `path` is a regular file that opens.
  static std::optional<VoiceFile> Open(const std::string& path);

  int descriptor() const;
  uint64_t offset() const { return offset_; }
  // The bytes that are there: the record's size, cut at the end of the file. A record that gives
  // no size reaches to the end of the file.
  uint64_t size() const { return size_; }
  // The size that the record gave, which may be 0 or too large; size() for a file opened by path.
  uint64_t declaredSize() const { return declaredSize_; }

  // Fills `out` from `position`, counted from offset(). False unless all of it was read.
  bool Read(uint64_t position, std::span<uint8_t> out) const;
  std::optional<Bytes> ReadBlock(uint64_t position, uint64_t size) const;
  // All of it as read-only memory that other processes mapping the file share; nothing if it
  // cannot be mapped. It stays valid after the file is closed.
  std::optional<SharedBytes> Map() const;
  // Nothing if there are more than `most` bytes: each format names the most that it can need.
  std::optional<Bytes> ReadAll(uint64_t most) const {
    return size_ <= most ? ReadBlock(0, size_) : std::nullopt;
  }

  // The same file from offset() on, whatever size its record gave.
  std::optional<VoiceFile> ToEndOfFile() const {
    return Window(descriptor_, offset_, std::nullopt);
  }

 private:
  friend class DescriptorRecord;
  static std::optional<VoiceFile> Window(std::shared_ptr<SharedDescriptor> descriptor,
                                         uint64_t offset, std::optional<uint64_t> declaredSize);
  VoiceFile() = default;

  std::shared_ptr<SharedDescriptor> descriptor_;
  uint64_t offset_ = 0;
  uint64_t size_ = 0;
  uint64_t declaredSize_ = 0;
};

// A host's record, good for one use. A descriptor that no record ever used stays the host's.
class DescriptorRecord {
 public:
  // One record for each of the host's, in order; those with one number share it.
  static std::vector<DescriptorRecord> From(std::span<const _VoiceDataFdInfo> records);

  DescriptorRecord() = default;
  DescriptorRecord(DescriptorRecord&&) = default;
  DescriptorRecord& operator=(DescriptorRecord&&) = default;

  // A second record of the same part of the same descriptor: spending either leaves the other
  // present, and the descriptor open for it.
  DescriptorRecord Share() const { return DescriptorRecord(*this); }

  // False for a record that was never given or is spent.
  bool present() const { return descriptor_ != nullptr; }
  _eTypeVoiceFile kind() const { return kind_; }
  uint64_t size() const { return size_; }

  // Its descriptor is the library's from now on, and closed once no record or file needs it.
  void TakeOver() noexcept;

  // The file, with the record left as it is.
  std::optional<VoiceFile> Peek() const;
  // Spends the record. Nothing if it was not present or its descriptor cannot be read.
  std::optional<VoiceFile> Take();

 private:
  // Copies are made only by Share, so that no record is spent twice by mistake.
  DescriptorRecord(const DescriptorRecord&) = default;

  std::shared_ptr<SharedDescriptor> descriptor_;
  _eTypeVoiceFile kind_{};
  uint64_t offset_ = 0;
  uint64_t size_ = 0;
};

}  // namespace zuv
