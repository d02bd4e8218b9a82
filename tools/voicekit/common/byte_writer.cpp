#include "voicekit/common/byte_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zuv::voicekit {

ByteWriter& ByteWriter::bytes(ByteSpan more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
  return *this;
}

ByteWriter& ByteWriter::zeros(size_t count) {
  bytes_.resize(size() + count);
  return *this;
}

ByteWriter& ByteWriter::paddedText(std::string_view value, size_t width) {
  if (value.size() > width)
    throw std::length_error("too long for its field: " + std::string(value));
  return text(value).zeros(width - value.size());
}

void ByteWriter::overwrite(size_t position, ByteSpan replacement) {
  if (position + replacement.size() > size()) throw std::out_of_range("patch beyond the image");
  std::ranges::copy(replacement, bytes_.begin() + position);
}

}  // namespace zuv::voicekit
