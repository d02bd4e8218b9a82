// Read-only bytes that stay where they are for as long as any copy of them is held: a block of
// their own, or a part of one, such as a section of a mapped file. Copies are cheap.
#pragma once

#include <memory>
#include <utility>

#include "utilities/byte_reader.h"
#include "utilities/file_mapper.h"

namespace zuv {

class SharedBytes {
 public:
  SharedBytes() = default;
  explicit SharedBytes(Bytes bytes)
      : SharedBytes(std::make_shared<const Bytes>(std::move(bytes))) {}
  explicit SharedBytes(FileMapper mapping)
      : SharedBytes(std::make_shared<const FileMapper>(std::move(mapping))) {}

  ByteSpan span() const { return span_; }
  size_t size() const { return span_.size(); }
  bool empty() const { return span_.empty(); }

  // The bytes [offset, offset + size), which must lie inside; they keep the whole alive.
  SharedBytes part(size_t offset, size_t size) const {
    SharedBytes part = *this;
    part.span_ = span_.subspan(offset, size);
    return part;
  }

  // Bytes of a mapped file give back the pages that this process has read of them, once they have
  // been checked (see FileMapper); a block of their own stays as it is.
  void ReleasePages() const {
    if (mapping_) mapping_->ReleasePages(span_);
  }

 private:
  template <typename Owner>
  explicit SharedBytes(std::shared_ptr<const Owner> owner)
      : owner_(owner), span_(SpanOf(*owner)), mapping_(MappingOf(owner.get())) {}

  static ByteSpan SpanOf(const Bytes& bytes) { return bytes; }
  static ByteSpan SpanOf(const FileMapper& mapping) { return mapping.bytes(); }
  static const FileMapper* MappingOf(const Bytes*) { return nullptr; }
  static const FileMapper* MappingOf(const FileMapper* mapping) { return mapping; }

  std::shared_ptr<const void> owner_;
  ByteSpan span_;
  const FileMapper* mapping_ = nullptr;  // inside owner_, if the bytes are a file's
};

}  // namespace zuv
