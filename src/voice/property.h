// The named text properties of a voice, such as "_language" or "label-format".
//
// They lie in one image, the same in memory as in the cfg data: a count, a key and a value offset
// for each entry, then the strings. Entries are sorted by the bytes of their keys.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "utilities/byte_reader.h"
#include "zuv/result.h"

namespace zuv {

// Strings handed out are NUL-terminated and stay valid until the store is next changed.
class CProperty {
 public:
  struct Entry {
    const char* key;
    const char* value;  // null: the key has no value
  };

  // Reads a size word and an image of that size. After a failure the store is empty.
  _eTypeResult Load(ByteReader& in);
  // Writes the size word and the image; nothing for an empty store.
  _eTypeResult Save(FILE* stream) const;

  // Null when the key is absent or has no value.
  const char* GetProperty(std::string_view key) const;
  // The same as a view; an absent value is empty.
  std::string_view text(std::string_view key) const;
  // `index` becomes the entry's, or -1.
  const char* _GetProperty(std::string_view key, int& index) const;
  // These give 0 for an absent value, and do not validate the digits.
  int GetProperty_int(std::string_view key) const;
  float GetProperty_float(std::string_view key) const;
  const char* GetKey(int index) const;

  // Changes the value of a key that exists.
  _eTypeResult SetProperty(std::string_view key, const char* value);
  // Replaces all entries; the keys must come sorted. After a failure the store is empty.
  _eTypeResult SetProperties(unsigned count, const char* const* keys, const char* const* values);
  _eTypeResult SetProperties(std::span<const Entry> entries);
  void Clear() { image_.clear(); }
  // Each takes the other's entries.
  void Exchange(CProperty& other) noexcept { image_.swap(other.image_); }

  size_t size() const;
  ByteSpan image() const { return image_; }

 private:
  static std::optional<Bytes> _BuildImage(std::span<const Entry> entries);
  Entry entry(size_t index) const;

  Bytes image_;
};

}  // namespace zuv
