/*
 * Answers look-ups straight from the image, with nothing unpacked. Index places the views, and
 * FindSet searches the directory for a name and yields a Set. Set::Find searches that set's
 * patterns for the key, then tries the pattern's candidates in stored order until one fits the
 * tags.
 */
#include "frontend/data/g2p_rules.h"

#include <algorithm>
#include <cstring>

namespace zuv {
namespace {

// Keys compare as the bytes of their code units in memory order, low byte first; a key that is a
// prefix of another sorts first.
int CompareKeys(std::span<const uint16_t> key, Table<uint16_t> stored) {
  // This is not numeric order: 0x0100 is stored as 00 01 and 0x0002 as 02 00, so 0x0100 sorts
  // first.
  const ByteSpan a(reinterpret_cast<const uint8_t*>(key.data()), key.size_bytes());
  const ByteSpan b = stored.bytes();
  const size_t common = std::min(a.size(), b.size());
  if (const int order = common ? std::memcmp(a.data(), b.data(), common) : 0) return order;
  return a.size() < b.size() ? -1 : a.size() > b.size();
}

}  // namespace

void CG2PRules::Index(ByteReader& in) {
  const uint32_t count = in.u32();
  // Taken before the directory is read, while the position is still 4, the byte from which offsets
  // count.
  pool_ = Pool(image(), in.position());
  directory_ = in.table<Unit>(count);
  // Overlaps the directory, so unit 0 is its first entry. The minimum keeps subspan within an
  // image shorter than 4 bytes.
  units_ = Table<Unit>(image().subspan(std::min<size_t>(image().size(), 4)));
  for (const Unit entry : directory_) in.require(pool_.HasString(entry.a));
}

Table<uint16_t> CG2PRules::Codes(uint64_t offset, size_t count) const {
  // Widened to 64 bits, so doubling a 32-bit offset cannot wrap. Offset 10 with count 3 gives
  // image bytes 24 to 29.
  const uint64_t bytes = offset * sizeof(uint16_t);
  if (!pool_.HasBytes(bytes, count * sizeof(uint16_t))) return {};
  return Table<uint16_t>(image().subspan(4 + bytes, count * sizeof(uint16_t)));
}

std::optional<CG2PRules::Set> CG2PRules::FindSet(std::string_view name) const {
  const auto found =
      Search(directory_, [&](Unit entry) { return name.compare(pool_.String(entry.a)); });
  // Subtracting avoids b + c, which could wrap in 32 bits.
  if (!found || found->b > units_.size() || found->c > units_.size() - found->b) {
    return std::nullopt;
  }
  return Set(*this, found->b, found->c);
}

std::optional<CG2PRules::Rule> CG2PRules::Set::Find(std::span<const uint16_t> key,
                                                    std::span<const uint8_t> tags) const {
  const Table<Unit> patterns = rules_->units_.slice(first_, count_);
  const auto found = Search(patterns, [&](Unit pattern) {
    const size_t length = pattern.c & 0xFF;
    const Table<uint16_t> stored = rules_->Codes(pattern.a, length);
    // A pattern outside the image sorts as the empty key.
    return CompareKeys(key, stored.size() == length ? stored : Table<uint16_t>());
  });
  // An empty key can meet a pattern outside the image, which sorts as empty; its stored length
  // then differs from 0 and rejects it.
  if (!found || (found->c & 0xFF) != key.size()) return std::nullopt;
  const size_t candidates = (found->c >> 8) & 0xFF;
  for (size_t i = 0; i < candidates; ++i) {
    if (auto rule = rules_->Candidate(size_t{found->b} + i, tags)) return rule;
  }
  return std::nullopt;
}

std::optional<CG2PRules::Rule> CG2PRules::Candidate(size_t index,
                                                    std::span<const uint8_t> tags) const {
  if (index >= units_.size()) return std::nullopt;
  // For example, c = 0x02032710 means action 10000 (kApply), 3 conditions and 2 output code units.
  const Unit candidate = units_[index];
  const uint16_t action = candidate.c & 0xFFFF;
  const size_t conditions = (candidate.c >> 16) & 0xFF;
  const size_t outputLength = candidate.c >> 24;
  if (conditions != tags.size() || !pool_.HasBytes(candidate.a, conditions)) return std::nullopt;
  const std::string_view wanted = pool_.Text(candidate.a, conditions);
  for (size_t i = 0; i < conditions; ++i) {
    const auto condition = static_cast<uint8_t>(wanted[i]);
    if (tags[i] != kAnyTag && condition != kAnyTag && condition != tags[i]) return std::nullopt;
  }
  const Table<uint16_t> output = Codes(candidate.b, outputLength);
  if (output.size() != outputLength) return std::nullopt;
  return Rule{action, output};
}

}  // namespace zuv
