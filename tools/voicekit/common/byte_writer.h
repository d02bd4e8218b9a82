// Builds little-endian images: the counterpart of ByteReader.
#pragma once

#include <iterator>
#include <string_view>
#include <utility>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

class ByteWriter {
 public:
  size_t size() const { return bytes_.size(); }
  const Bytes& data() const { return bytes_; }
  Bytes take() { return std::exchange(bytes_, {}); }

  ByteWriter& bytes(ByteSpan more);
  ByteWriter& zeros(size_t count);
  ByteWriter& text(std::string_view text) { return bytes(AsBytes(text)); }
  ByteWriter& cString(std::string_view value) { return text(value).u8(0); }
  // `text` filled up with NULs to `width` bytes. Throws if it is longer.
  ByteWriter& paddedText(std::string_view text, size_t width);

  // The elements of a vector, array or span, as they lie in memory.
  template <typename Range>
  ByteWriter& table(const Range& values) {
    return bytes({reinterpret_cast<const uint8_t*>(std::data(values)),
                  std::size(values) * sizeof(*std::data(values))});
  }

  template <typename T>
  ByteWriter& write(const T& value) {
    return table(std::span(&value, 1));
  }

  ByteWriter& u8(uint8_t value) { return write(value); }
  ByteWriter& u16(uint16_t value) { return write(value); }
  ByteWriter& u32(uint32_t value) { return write(value); }
  ByteWriter& u64(uint64_t value) { return write(value); }
  ByteWriter& i16(int16_t value) { return write(value); }
  ByteWriter& i32(int32_t value) { return write(value); }
  ByteWriter& f32(float value) { return write(value); }
  ByteWriter& f64(double value) { return write(value); }

  // Overwrites what was written at `position`, for sizes and offsets that are known later.
  template <typename T>
  void patch(size_t position, const T& value) {
    overwrite(position, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
  }

 private:
  void overwrite(size_t position, ByteSpan replacement);

  Bytes bytes_;
};

}  // namespace zuv::voicekit
