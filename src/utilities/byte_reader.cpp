/*
 * Reads text of varying length from stored bytes without copying it.
 */
#include "utilities/byte_reader.h"

namespace zuv {

std::optional<std::string_view> StringAt(ByteSpan pool, uint64_t offset) {
  if (offset >= pool.size()) return std::nullopt;
  const std::string_view tail = AsText(pool.subspan(offset));
  const size_t end = tail.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  return tail.substr(0, end);
}

std::string_view ByteReader::cString() {
  // A failed reader stands at the end of its bytes, where StringAt finds nothing, so later calls
  // yield an empty view too.
  const auto found = StringAt(bytes_, position_);
  if (!require(found.has_value())) return {};
  skip(found->size() + 1);
  return *found;
}

std::string_view ByteReader::paddedText(uint64_t width) {
  const std::string_view field = text(width);
  return field.substr(0, field.find('\0'));
}

}  // namespace zuv
