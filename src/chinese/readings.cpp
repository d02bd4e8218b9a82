/*
 * Answers each question by binary search in a sorted table, or by direct index where the codes
 * form one range. Tables of characters hold syllable ids, which SyllableNameOf turns into text;
 * tables of words hold offsets into a shared text pool. A miss comes back as 0, an empty view or
 * no value.
 */
#include "chinese/readings.h"

#include <algorithm>
#include <cstring>

#include "chinese/tables.h"

namespace zuv::chinese {
namespace {

// Above any single byte, so "etc" cannot collide with a one-letter tag.
constexpr uint16_t kTagKeyEtc = 0x100;

std::string_view PoolView(uint32_t offset) { return PoolText(offset); }

// The entry of a table sorted by the bytes of its keys.
const PooledPair* FindByBytes(std::span<const PooledPair> table, std::string_view key) {
  const auto less = [](const PooledPair& entry, std::string_view k) {
    // string_view compares bytes as unsigned, so GB bytes sort after ASCII; the tables must be in
    // that same order.
    return PoolView(entry.key) < k;
  };
  const auto found = std::lower_bound(table.begin(), table.end(), key, less);
  return found != table.end() && PoolView(found->key) == key ? &*found : nullptr;
}

uint16_t TagKey(std::string_view tag) {
  if (tag.size() == 1) return static_cast<uint8_t>(tag[0]);
  return tag == "etc" ? kTagKeyEtc : 0;
}

template <typename Row>
const Row* FindCode(std::span<const Row> rows, uint16_t code) {
  const auto found = std::ranges::lower_bound(rows, code, {}, &Row::code);
  return found != rows.end() && found->code == code ? &*found : nullptr;
}

uint16_t DefaultReading(uint16_t code) {
  // Both ends are included, and the first code of the range has index 0. Codes outside it are
  // searched for in the extra table.
  if (code >= kDefaultReadingFirst && code <= kDefaultReadingLast) {
    return DefaultReadings()[code - kDefaultReadingFirst];
  }
  const CodeReading* row = FindCode(ExtraDefaultReadings(), code);
  return row ? row->id : 0;
}

}  // namespace

char DictionaryLetter(std::string_view word) {
  if (word.empty() || word.size() > kLongestDictionaryWord) return 0;
  const PooledPair* entry = FindByBytes(Dictionary(), word);
  return entry ? static_cast<char>(entry->value) : 0;
}

std::string_view SyllableNameOf(uint16_t id) {
  if (id == 0 || id > kSyllableCount) return {};
  return SyllableNames()[id].text;
}

std::string_view PredictReading(uint16_t code, std::string_view tag) {
  const uint16_t key = TagKey(tag);
  const auto rows = ContextReadings();
  // Rows must be sorted by code and then by tag key, as the pair is compared in that order.
  const auto found = std::lower_bound(rows.begin(), rows.end(), std::pair{code, key},
                                      [](const ContextReading& row, auto k) {
                                        return std::pair{row.code, row.tagKey} < k;
                                      });
  // Key 0 stands for a tag that TagKey does not know, such as "nx", which goes straight to the
  // default reading.
  if (key != 0 && found != rows.end() && found->code == code && found->tagKey == key) {
    return SyllableNameOf(found->id);
  }
  return SyllableNameOf(DefaultReading(code));
}

std::string_view FixedReading(uint16_t code) {
  const CodeReading* row = FindCode(FixedReadings(), code);
  return row ? SyllableNameOf(row->id) : std::string_view{};
}

std::optional<std::string_view> WholeWordReading(std::string_view word) {
  const PooledPair* entry = FindByBytes(WordReadings(), word);
  if (!entry) return std::nullopt;
  return PoolView(entry->value);
}

}  // namespace zuv::chinese
