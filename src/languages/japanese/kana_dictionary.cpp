/*
 * Loads the kana dictionary from its image and looks words up in it. Read takes the fields
 * strictly in stored order and checks the class of each entry, so that Segmenter can index the
 * cost tables by it without a check of its own. Find searches the table for one word length by
 * halving and turns each match into a KanaEntry, whose cost CostOf works out from the cost byte.
 */
#include "languages/japanese/kana_dictionary.h"

#include "utilities/folding.h"

namespace zuv::japanese {
namespace {

// The cost byte scales between the floor and the ceiling, in single precision as stored voices
// were made.
constexpr float kCostByteScale = 0.003921569f;
constexpr size_t kEntryHeader = 2;

}  // namespace

std::optional<KanaModel> KanaModel::Read(ByteSpan image) {
  ByteReader in(image);
  const uint64_t length = in.u32();
  // The length does not count its own four bytes; the sum is made in 64 bits, so a huge length
  // cannot wrap round to match.
  if (!in.ok() || length + 4 != image.size()) return std::nullopt;
  std::array<uint32_t, kLongestEntry> counts{};
  for (uint32_t& count : counts) count = in.u32();
  const uint32_t classes = in.u32();
  // Class ids and the start and end classes must fit a byte.
  if (!in.ok() || classes + 1 > UINT8_MAX) return std::nullopt;
  KanaModel model;
  model.classCount_ = static_cast<uint8_t>(classes);
  model.floor_ = in.u16();
  const uint16_t ceiling = in.u16();
  model.scale_ = static_cast<float>(ceiling - static_cast<int>(model.floor_)) * kCostByteScale;
  const size_t width = classes + 2;
  model.connections_ = in.table<uint16_t>(width * width).copy();
  model.unknownCosts_ = in.table<uint16_t>(classes).copy();
  model.attributes_ = in.table<uint8_t>(classes).copy();
  for (size_t k = 1; k <= kLongestEntry; ++k) {
    const size_t size = kEntryHeader + kKanaBytes * k;
    const uint64_t count = counts[k - 1];
    // Dividing, rather than multiplying, bounds the count by the bytes left before anything is
    // copied.
    if (count > in.remaining() / size) return std::nullopt;
    const ByteSpan records = in.bytes(count * size);
    Table& table = model.tables_[k - 1];
    table.records.assign(records.begin(), records.end());
    table.count = count;
    for (size_t i = 0; i < count; ++i) {
      if (table.records[i * size] >= classes) return std::nullopt;
    }
  }
  // Bytes left over after the sixth table mean that the counts do not describe this image.
  if (!in.ok() || !in.atEnd()) return std::nullopt;
  return model;
}

uint32_t KanaModel::CostOf(uint8_t costByte) const {
  // With floor 1000 and ceiling 6100 the scale is about 20, so byte 100 costs 3000; the fraction
  // is cut off.
  return floor_ + static_cast<uint32_t>(static_cast<float>(costByte) * scale_);
}

std::vector<KanaEntry> KanaModel::Find(std::string_view text, size_t count) const {
  std::vector<KanaEntry> found;
  // Callers may pass spans with other characters in them: one ASCII letter is one byte, not three,
  // and so has no entries.
  if (count == 0 || count > kLongestEntry || text.size() != kKanaBytes * count) return found;
  const Table& table = tables_[count - 1];
  const size_t size = kEntryHeader + kKanaBytes * count;
  const auto kana = [&](size_t i) {
    return std::string_view(
        reinterpret_cast<const char*>(table.records.data()) + i * size + kEntryHeader,
        kKanaBytes * count);
  };
  const auto entry = [&](size_t i) {
    const uint8_t* record = table.records.data() + i * size;
    return KanaEntry{record[0], record[1], CostOf(record[1])};
  };
  size_t low = 0, high = table.count;
  std::optional<size_t> hit;
  // Halving finds a match only if the table is sorted by this same folded comparison.
  while (low < high && !hit) {
    const size_t middle = low + (high - low) / 2;
    const int order = CompareFolded(text, kana(middle), text.size());
    if (order == 0) hit = middle;
    if (order < 0) high = middle;
    if (order > 0) low = middle + 1;
  }
  if (!hit) return found;
  // The hit, then its equals before it, then those after it.
  found.push_back(entry(*hit));
  // The same kana may be stored with several classes or costs, and Segmenter weighs each one.
  // Testing i before lowering it stops the loop at record 0.
  for (size_t i = *hit; i-- > 0 && CompareFolded(text, kana(i), text.size()) == 0;) {
    found.push_back(entry(i));
  }
  for (size_t i = *hit + 1; i < table.count && CompareFolded(text, kana(i), text.size()) == 0;
       ++i) {
    found.push_back(entry(i));
  }
  return found;
}

}  // namespace zuv::japanese
