/*
 * Turns the bytes of a model into checked sizes and weights, where weights stay a view in their
 * stored width until they are read one by one or copied out as floats.
 */
#include "port/neural/layers/record_reader.h"

#include <bit>
#include <cmath>
#include <limits>

#include "utilities/files.h"

namespace zuv::neural {

std::optional<std::string> ReadModelFile(const std::string& path) {
  constexpr uint64_t kMostModelFileBytes = std::numeric_limits<uint32_t>::max();
  RegularFile file = ReadRegularFile(path, kMostModelFileBytes);
  if (file.found != RegularFile::Found::kText) return std::nullopt;
  return std::move(file.text);
}

float StoredWeights::WidenHalf(uint16_t half) {
  constexpr uint32_t kSign = 0x8000;
  constexpr uint32_t kExponent = 0x7C00;
  constexpr uint32_t kFraction = 0x03FF;
  constexpr uint32_t kBiasDifference = (127 - 15) << 23;
  // Moves the 10 fraction bits to the top of the 23 and raises the exponent by 112: 0x3C00 has
  // exponent 15, which becomes 127, so it gives 1.
  float magnitude = std::bit_cast<float>(((half & ~kSign) << 13) + kBiasDifference);
  // Zero and subnormals have no implicit leading one and are scaled directly: 0x0001 is 2^-24.
  if ((half & kExponent) == 0) magnitude = static_cast<float>(half & kFraction) * 0x1p-24f;
  if ((half & kExponent) == kExponent) magnitude = half & kFraction ? NAN : INFINITY;
  return half & kSign ? -magnitude : magnitude;
}

Floats StoredWeights::copy() const {
  Floats values(size());
  for (size_t i = 0; i < values.size(); ++i) values[i] = (*this)[i];
  return values;
}

size_t RecordReader::count() {
  const uint32_t value = u32();
  Require(value < 1u << 30, "a size is out of range");
  return value;
}

size_t RecordReader::dimension() {
  const size_t value = count();
  Require(value > 0, "a layer is empty");
  return value;
}

size_t RecordReader::elementSize() {
  const uint32_t size = u32();
  Require(size == 4 || size == 2, "the element size is neither 4 nor 2");
  return size;
}

StoredWeights RecordReader::weights(uint64_t rows, uint64_t columns, size_t elementSize) {
  // Dividing what remains avoids a product that could wrap around and pass.
  in_.require(rows == 0 || columns <= remaining() / elementSize / rows);
  return {bytes(rows * columns * elementSize), elementSize};
}

}  // namespace zuv::neural
