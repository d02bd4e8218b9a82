// Reads the records of a model. Whatever is missing or makes no sense throws a ModelError.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "port/neural/layers/floats.h"
#include "utilities/byte_reader.h"

namespace zuv::neural {

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* complaint) {
  if (!condition) throw ModelError(complaint);
}

inline void RequireFit(bool condition) { Require(condition, "layer sizes do not fit together"); }

// Weights where the file has them: IEEE floats of four or two bytes, at any alignment.
class StoredWeights {
 public:
  StoredWeights() = default;
  StoredWeights(ByteSpan bytes, size_t elementSize) : bytes_(bytes), elementSize_(elementSize) {}

  size_t size() const { return bytes_.size() / elementSize_; }
  float operator[](size_t index) const {
    return elementSize_ == sizeof(float) ? Table<float>(bytes_)[index]
                                         : WidenHalf(Table<uint16_t>(bytes_)[index]);
  }
  StoredWeights slice(size_t first, size_t count) const {
    return {bytes_.subspan(first * elementSize_, count * elementSize_), elementSize_};
  }
  Floats copy() const;

 private:
  static float WidenHalf(uint16_t half);

  ByteSpan bytes_;
  size_t elementSize_ = sizeof(float);
};

// The whole of a model file beside a voice, or none where it is missing, unreadable or too large.
// A part of a model that a voice file holds has a 32-bit size, and no honest file is larger. Only
// a regular file is one, so that a pipe is not waited on, nor a device read without end.
std::optional<std::string> ReadModelFile(const std::string& path);

class RecordReader {
 public:
  explicit RecordReader(ByteSpan bytes) : in_(bytes) {}

  size_t remaining() const { return in_.remaining(); }

  template <typename T>
  T read() {
    return checked(in_.read<T>());
  }
  uint8_t u8() { return read<uint8_t>(); }
  uint32_t u32() { return read<uint32_t>(); }
  int32_t i32() { return read<int32_t>(); }
  float f32() { return read<float>(); }
  ByteSpan bytes(uint64_t count) { return checked(in_.bytes(count)); }
  Table<int32_t> integers(uint64_t count) { return checked(in_.table<int32_t>(count)); }
  void skipWords(size_t count) { bytes(count * sizeof(uint32_t)); }

  // A number below 2^30, so that the product of two cannot overflow.
  size_t count();
  // The same, and at least 1.
  size_t dimension();
  // 4 or 2.
  size_t elementSize();

  StoredWeights weights(uint64_t rows, uint64_t columns, size_t elementSize = sizeof(float));
  Floats floats(uint64_t count, size_t elementSize = sizeof(float)) {
    return weights(1, count, elementSize).copy();
  }

  template <typename Layer, typename... Arguments>
  std::vector<Layer> layers(size_t count, Arguments... arguments) {
    std::vector<Layer> read;
    while (read.size() < count) read.emplace_back(*this, arguments...);
    return read;
  }

 private:
  template <typename T>
  T checked(T value) const {
    Require(in_.ok(), "the model is cut short");
    return value;
  }

  ByteReader in_;
};

}  // namespace zuv::neural
