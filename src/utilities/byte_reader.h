// The one way in which stored bytes are read: little-endian, bounded, and at any alignment.
//
// A read that does not fit fails the reader and yields zero or nothing, as does every read after
// it. A loader therefore reads a whole header and asks ok() once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zuv {

static_assert(std::endian::native == std::endian::little, "stored data is used in place");

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The NUL-terminated string at `offset` in `pool`; nothing unless it starts and ends inside.
std::optional<std::string_view> StringAt(ByteSpan pool, uint64_t offset);

// Stored records used in place. They may be misaligned, so elements are handed out by value.
template <typename T>
class Table {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  Table() = default;
  explicit Table(ByteSpan bytes) : data_(bytes.data()), size_(bytes.size() / sizeof(T)) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ByteSpan bytes() const { return {data_, size_ * sizeof(T)}; }

  // `index` must be below size().
  T operator[](size_t index) const {
    T value;
    std::memcpy(&value, bytes().subspan(index * sizeof(T), sizeof(T)).data(), sizeof(T));
    return value;
  }

  // The range must lie inside the table.
  Table slice(size_t first, size_t count) const {
    return Table(bytes().subspan(first * sizeof(T), count * sizeof(T)));
  }

  // Enough of an iterator for range-based loops and the std::ranges searches that scan.
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(const uint8_t* at) : at_(at) {}
    T operator*() const { return Table({at_, sizeof(T)})[0]; }
    Iterator& operator++() { return *this = Iterator(at_ + sizeof(T)); }
    Iterator operator++(int) { return std::exchange(*this, Iterator(at_ + sizeof(T))); }
    bool operator==(const Iterator&) const = default;

   private:
    const uint8_t* at_ = nullptr;
  };

  Iterator begin() const { return Iterator(data_); }
  Iterator end() const { return Iterator(data_ + size_ * sizeof(T)); }

  // Binary search: the index of the first element for which `isBefore` is false, or size().
  template <typename Predicate>
  size_t partitionPoint(Predicate isBefore) const {
    size_t low = 0;
    for (size_t high = size_; low < high;) {
      const size_t middle = low + (high - low) / 2;
      if (isBefore((*this)[middle])) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  std::vector<T> copy() const {
    std::vector<T> elements(size_);
    if (!empty()) std::memcpy(elements.data(), data_, size_ * sizeof(T));
    return elements;
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }

  // Fails the reader unless `condition` holds: for checks on what was read. Returns ok().
  bool require(bool condition) {
    if (!condition) {
      ok_ = false;
      position_ = bytes_.size();
    }
    return ok_;
  }

  ByteSpan bytes(uint64_t count) {
    if (!require(count <= remaining())) return {};
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  template <typename T>
  Table<T> table(uint64_t count) {
    return require(count <= remaining() / sizeof(T)) ? Table<T>(bytes(count * sizeof(T)))
                                                     : Table<T>();
  }

  template <typename T>
  T read() {
    const auto one = table<T>(1);
    return one.empty() ? T{} : one[0];
  }

  uint8_t u8() { return read<uint8_t>(); }
  uint16_t u16() { return read<uint16_t>(); }
  uint32_t u32() { return read<uint32_t>(); }
  uint64_t u64() { return read<uint64_t>(); }
  int16_t i16() { return read<int16_t>(); }
  int32_t i32() { return read<int32_t>(); }
  float f32() { return read<float>(); }
  double f64() { return read<double>(); }

  std::string_view text(uint64_t length) { return AsText(bytes(length)); }
  // A NUL-terminated string; the NUL is consumed and not returned.
  std::string_view cString();
  // A text field of `width` bytes, up to its first NUL if it has one.
  std::string_view paddedText(uint64_t width);
  ByteSpan rest() { return bytes(remaining()); }

  void skip(uint64_t count) { bytes(count); }
  void seek(uint64_t position) {
    if (require(position <= bytes_.size())) position_ = position;
  }

 private:
  ByteSpan bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace zuv
