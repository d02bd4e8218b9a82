// What all resources of the language data have in common: each owns one section's payload, checks
// it once, and then looks things up in place without ever writing to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/utterance/phoneme_classes.h"
#include "utilities/byte_reader.h"
#include "utilities/shared_bytes.h"
#include "zuv/result.h"

namespace zuv {

// A resource that is not loaded answers every look-up with "not found". Used as it is, this class
// holds a payload whose insides belong to somebody else.
class CLanguageData_base {
 public:
  CLanguageData_base() = default;
  CLanguageData_base(const CLanguageData_base&) = delete;
  CLanguageData_base& operator=(const CLanguageData_base&) = delete;
  virtual ~CLanguageData_base() = default;
  // Whole resources move, so that a load can make one ready beside the data and exchange them.
  CLanguageData_base(CLanguageData_base&&) noexcept = default;
  CLanguageData_base& operator=(CLanguageData_base&&) noexcept = default;

  bool loaded() const { return !image_.empty(); }
  ByteSpan image() const { return image_.span(); }

  // False, and the resource is empty, if the image is damaged. The resource keeps the image alive,
  // and with it whatever the image is a part of.
  bool Load(SharedBytes image);
  bool Load(Bytes image) { return Load(SharedBytes(std::move(image))); }
  void Unload() { Load(SharedBytes()); }

 private:
  // Finds the tables, and fails `in` if any of them points outside the image. It must set every
  // member, since it is also given an empty image to reset them.
  virtual void Index(ByteReader& /*in*/) {}

  SharedBytes image_;
};

// The part of an image that offsets point into.
class Pool {
 public:
  Pool() = default;
  // The image from `base` on.
  Pool(ByteSpan image, size_t base);

  bool HasBytes(uint64_t offset, uint64_t size) const { return offset + size <= bytes_.size(); }
  bool HasString(uint64_t offset) const { return offset < stringsEnd_; }
  bool HasIdList(uint64_t offset);

  // Each of these requires what the test of the same name grants.
  std::string_view Text(size_t offset, size_t size) const {
    return AsText(bytes_.subspan(offset, size));
  }
  std::string_view String(size_t offset) const { return AsText(bytes_).data() + offset; }
  // Phoneme ids up to a 0.
  Table<PhonemeId> IdList(size_t offset) const;

  // A reader at `offset`; a failed one if that lies outside.
  ByteReader At(uint64_t offset) const;

 private:
  ByteSpan bytes_;
  size_t stringsEnd_ = 0;
  std::array<std::optional<size_t>, 2> idListsEnd_;  // for even and odd offsets, once asked for
};

// The order of a table's words: by bytes, or ignoring case.
int CompareWords(std::string_view a, std::string_view b, bool caseSensitive);

// Binary search. `order(entry)` tells whether what is sought lies before (< 0) or after (> 0) it.
template <typename T, typename Order>
std::optional<size_t> SearchIndex(const Table<T>& table, Order order) {
  for (size_t low = 0, high = table.size(); low < high;) {
    const size_t middle = (low + high) / 2;
    const auto side = order(table[middle]);
    if (side == 0) return middle;
    if (side < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::nullopt;
}

template <typename T, typename Order>
std::optional<T> Search(const Table<T>& table, Order order) {
  const auto index = SearchIndex(table, order);
  return index ? std::optional(table[*index]) : std::nullopt;
}

// For SearchIndex: where `value` lies from the range that includes both its ends.
constexpr int SideOfRange(int64_t value, int64_t low, int64_t high) {
  return value < low ? -1 : value > high;
}

}  // namespace zuv
