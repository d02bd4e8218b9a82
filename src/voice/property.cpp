/*
 * Stores sorted key and value strings in a single image that is loaded and saved as one piece.
 * Load checks the offsets once, and the lookups then follow them without further tests. A change
 * never edits the image in place: the entries are gathered, a new image is built from them and it
 * replaces the old one.
 */
#include "voice/property.h"

#include <algorithm>
#include <cstring>

#include "utilities/numbers.h"

namespace zuv {
namespace {

// Both count from the start of the table, so no string has offset 0: that means "no value".
struct StoredEntry {
  uint32_t key;
  uint32_t value;
};

constexpr size_t kCountBytes = sizeof(uint32_t);
constexpr size_t kImageAlignment = 4;

Table<StoredEntry> EntriesOf(ByteSpan image) {
  ByteReader in(image);
  return in.table<StoredEntry>(in.u32());
}

bool IsSound(ByteSpan image) {
  ByteReader in(image);
  const auto entries = in.table<StoredEntry>(in.u32());
  if (!in.ok()) return false;
  // A string that starts at or before the last NUL must end inside the image, so this one position
  // serves to check all offsets. A value offset of 0 passes too.
  const size_t lastNul = AsText(image.subspan(kCountBytes)).rfind('\0');
  return std::ranges::all_of(entries, [lastNul](StoredEntry entry) {
    return lastNul != std::string_view::npos && std::max(entry.key, entry.value) <= lastNul;
  });
}

float DigitsValue(std::string_view digits) {
  float value = 0.0f;
  for (const char digit : digits) value = value * 10.0f + static_cast<float>(digit - '0');
  return value;
}

}  // namespace

_eTypeResult CProperty::Load(ByteReader& in) {
  Clear();
  const int32_t size = in.i32();
  if (!in.ok()) return kResultPropertySizeUnreadable;
  // The size is signed in the file, so a negative one has to be refused before it is used as a
  // length.
  if (size < 1) return kResultPropertySizeInvalid;
  const ByteSpan image = in.bytes(size);
  if (!IsSound(image)) return kResultPropertyImageUnreadable;
  image_.assign(image.begin(), image.end());
  return kResultOk;
}

_eTypeResult CProperty::Save(FILE* stream) const {
  if (image_.empty()) return kResultOk;
  const auto size = static_cast<int32_t>(image_.size());
  if (std::fwrite(&size, sizeof size, 1, stream) != 1) return kResultPropertySizeNotWritten;
  if (std::fwrite(image_.data(), size, 1, stream) != 1) return kResultPropertyImageNotWritten;
  return kResultOk;
}

size_t CProperty::size() const { return EntriesOf(image_).size(); }

CProperty::Entry CProperty::entry(size_t index) const {
  const StoredEntry stored = EntriesOf(image_)[index];
  const char* strings = AsText(image_).data() + kCountBytes;
  // A null value differs from an empty one, which has an offset of its own and points at a NUL.
  return {strings + stored.key, stored.value ? strings + stored.value : nullptr};
}

const char* CProperty::_GetProperty(std::string_view key, int& index) const {
  // Binary search, which finds keys only while they are sorted. With five entries it tries index
  // 2, then 4 for a greater key, then 3 if that was too far.
  for (size_t low = 0, high = size(); low < high;) {
    const size_t middle = (low + high) / 2;
    const Entry candidate = entry(middle);
    const int order = key.compare(candidate.key);
    if (order == 0) {
      // Set even when the value is null, so that SetProperty can tell a key without a value from
      // an unknown key.
      index = static_cast<int>(middle);
      return candidate.value;
    }
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  index = -1;
  return nullptr;
}

const char* CProperty::GetProperty(std::string_view key) const {
  int index;
  return _GetProperty(key, index);
}

std::string_view CProperty::text(std::string_view key) const {
  const char* value = GetProperty(key);
  return value ? value : "";
}

int CProperty::GetProperty_int(std::string_view key) const { return UncheckedDecimal(text(key)); }

float CProperty::GetProperty_float(std::string_view key) const {
  std::string_view digits = text(key);
  const bool negative = digits.starts_with('-');
  // Removes one character for a minus sign and none otherwise. "-1.25" becomes 1 + 25 * 0.01, and
  // the sign is put back at the end.
  digits.remove_prefix(negative);

  const size_t point = digits.find('.');
  float value = DigitsValue(digits.substr(0, point));
  if (point != std::string_view::npos) {
    const std::string_view fraction = digits.substr(point + 1);
    float scale = 1.0f;
    for (size_t i = 0; i < fraction.size(); ++i) scale *= 0.1f;
    value += DigitsValue(fraction) * scale;
  }
  return negative && !digits.empty() ? -value : value;
}

const char* CProperty::GetKey(int index) const {
  return index >= 0 && static_cast<size_t>(index) < size() ? entry(index).key : nullptr;
}

std::optional<Bytes> CProperty::_BuildImage(std::span<const Entry> entries) {
  // Room for the count and the table comes first, and strings are appended behind it. For the one
  // entry "a" = "1" the key gets offset 8 and the value 10, and the image is 16 bytes long.
  Bytes image(kCountBytes + entries.size() * sizeof(StoredEntry));
  const auto addString = [&image](const char* string) -> uint32_t {
    if (!string) return 0;
    const size_t offset = image.size() - kCountBytes;
    image.insert(image.end(), string, string + std::strlen(string) + 1);
    return offset;
  };

  const auto count = static_cast<uint32_t>(entries.size());
  std::memcpy(image.data(), &count, kCountBytes);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].key) return std::nullopt;
    const StoredEntry stored{addString(entries[i].key), addString(entries[i].value)};
    // The address is taken anew for each entry, after its strings are added, because their
    // insertion may move the buffer.
    std::memcpy(&image[kCountBytes + i * sizeof stored], &stored, sizeof stored);
  }
  // Rounds up to a multiple of four with zero bytes: 17 becomes 20.
  image.resize((image.size() + kImageAlignment - 1) / kImageAlignment * kImageAlignment);
  return image;
}

_eTypeResult CProperty::SetProperties(std::span<const Entry> entries) {
  // The entries may point into the old image, so it goes last.
  auto image = entries.empty() ? Bytes() : _BuildImage(entries);
  // Moving out the bytes leaves the optional engaged, so the test below still tells whether the
  // build succeeded. A null key empties the store.
  image_ = std::move(image).value_or(Bytes());
  return image ? kResultOk : kResultPropertyKeyNull;
}

_eTypeResult CProperty::SetProperties(unsigned count, const char* const* keys,
                                      const char* const* values) {
  if (count > 0 && (!keys || !values)) {
    Clear();
    return keys ? kResultPropertyValuesNull : kResultPropertyKeysNull;
  }
  std::vector<Entry> entries;
  for (unsigned i = 0; i < count; ++i) entries.push_back({keys[i], values[i]});
  return SetProperties(entries);
}

_eTypeResult CProperty::SetProperty(std::string_view key, const char* value) {
  int index;
  _GetProperty(key, index);
  if (index < 0) return kResultPropertyUnknown;
  std::vector<Entry> entries;
  for (size_t i = 0; i < size(); ++i) entries.push_back(entry(i));
  // The key stays in its place, so the order holds. A null `value` leaves the key without a value.
  entries[index].value = value;
  return SetProperties(entries);
}

}  // namespace zuv
