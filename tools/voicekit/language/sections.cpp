/*
 * Lays out the sections of a language file as tables of fixed-size records followed by a pool of
 * strings and phoneme ids. The writers give PoolWriter the size of their table beforehand, so that
 * a record can hold the offset of data that is appended only at the end. Tables for which the
 * letter case matters or not are sorted by WordLess under the same flag that is stored with them.
 */
#include "voicekit/language/sections.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "utilities/folding.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr uint32_t kEndTag = 0x12345678;

// Throws instead of cutting off an offset or count that 16 bits can't hold.
uint16_t Narrow(size_t value) {
  if (value > std::numeric_limits<uint16_t>::max()) throw std::runtime_error("table too large");
  return static_cast<uint16_t>(value);
}

// What follows a table of `tableSize` bytes. Each addition gives its offset from the table's start.
class PoolWriter {
 public:
  // `tableSize` must be exactly the bytes of the records, without the counts and flags before
  // them; otherwise every offset is shifted.
  explicit PoolWriter(size_t tableSize) : tableSize_(tableSize) {}

  size_t String(std::string_view text) {
    const size_t offset = end();
    bytes_.cString(text);
    return offset;
  }
  size_t TaggedString(uint8_t tag, std::string_view text) {
    return String(static_cast<char>(tag) + std::string(text));
  }
  size_t Ids(const PhonemeIds& ids) {
    // Ids start at an even offset: at 29 one zero byte is added and they begin at 30. The zero
    // after them is an end mark that the stored counts leave out.
    bytes_.zeros(end() % sizeof(PhonemeId));
    const size_t offset = end();
    bytes_.table(ids).u16(0);
    return offset;
  }

  Bytes After(ByteWriter& table) const { return table.bytes(bytes_.data()).take(); }

 private:
  size_t end() const { return tableSize_ + bytes_.size(); }

  size_t tableSize_;
  ByteWriter bytes_;
};

bool WordLess(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a < b : CompareFolded(a, b) < 0;
}

template <class Value>
auto SortedWords(const std::map<std::string, Value>& words, bool caseSensitive) {
  // The map is in byte order, where "Zoo" comes before "apple"; without case it has to come after,
  // hence the new sort.
  std::vector<std::pair<std::string, Value>> sorted(words.begin(), words.end());
  std::ranges::stable_sort(sorted, [&](const auto& a, const auto& b) {
    return WordLess(a.first, b.first, caseSensitive);
  });
  return sorted;
}

}  // namespace

Bytes WriteLanguageFile(const Sections& sections) {
  ByteWriter out;
  for (const auto& [tag, payload] : sections) {
    // An empty section is dropped, so the file does not show that it was there.
    if (!payload.empty()) out.u32(tag).u32(payload.size()).bytes(payload);
  }
  return out.u32(kEndTag).take();
}

Bytes WritePhonemeSet(const std::map<std::string, PhonemeId>& ids) {
  ByteWriter out;
  PoolWriter pool(ids.size() * 4);
  out.u16(Narrow(ids.size()));
  for (const auto& [name, id] : ids) out.u16(Narrow(pool.String(name))).u16(id);
  return pool.After(out);
}

Bytes WriteLabelSet(const std::map<PhonemeId, std::string>& names) {
  ByteWriter out;
  PoolWriter pool(names.size() * 4);
  out.u16(Narrow(names.size()));
  for (const auto& [id, name] : names) out.u16(id).u16(Narrow(pool.String(name)));
  return pool.After(out);
}

Bytes WriteTagSet(const std::map<uint8_t, std::string>& names) {
  ByteWriter out;
  PoolWriter pool(names.size() * 4);
  out.u32(names.size());
  // The tag has no field of its own: it is the byte in front of the name.
  for (const auto& [tag, name] : names) out.u32(pool.TaggedString(tag, name));
  return pool.After(out);
}

Bytes WriteXsampaSet(const std::map<std::string, PhonemeIds>& symbols) {
  ByteWriter out;
  PoolWriter pool(symbols.size() * 12);
  out.u32(0).u32(symbols.size());
  for (const auto& [symbol, ids] : symbols) {
    out.zeros(6).u16(Narrow(pool.String(symbol)));
    out.u16(Narrow(pool.Ids(ids))).u16(Narrow(ids.size()));
  }
  return pool.After(out);
}

Bytes WriteCharacterReading(const std::map<std::string, PhonemeIds>& characters) {
  // The characters come first, since their offsets have only 16 bits.
  PoolWriter pool(characters.size() * 8);
  std::vector<uint16_t> offsets;
  for (const auto& entry : characters) offsets.push_back(Narrow(pool.String(entry.first)));
  ByteWriter out;
  out.u32(characters.size());
  // Both loops go through the same map, so the offsets come up in the order of their characters.
  auto offset = offsets.begin();
  for (const auto& entry : characters) out.u32(pool.Ids(entry.second)).u16(*offset++).u16(0);
  return pool.After(out);
}

// Entries of the same word stay in the order given, as the sort is stable.
Bytes WriteLexicon(std::vector<LexiconEntry> entries, bool caseSensitive) {
  std::ranges::stable_sort(entries, [&](const LexiconEntry& a, const LexiconEntry& b) {
    return WordLess(a.word, b.word, caseSensitive);
  });
  ByteWriter out;
  PoolWriter pool(entries.size() * 12);
  out.u32(entries.size()).u32(caseSensitive);
  for (const LexiconEntry& entry : entries) {
    out.u32(pool.String(entry.word));
    out.u32(pool.Ids(entry.phonemes)).u32(entry.tag);
  }
  return pool.After(out);
}

Bytes WriteWordLists(const std::vector<WordValues>& lists) {
  ByteWriter out;
  out.u32(lists.size());
  // Positions count records of 12 bytes, and the list headers are records too. Lists of 3 and 5
  // words start at records 2 and 5, and the pool follows record 10, at byte 120.
  size_t records = lists.size();
  for (const WordValues& list : lists) {
    out.u32(records).u32(list.values.size()).u32(list.caseSensitive);
    records += list.values.size();
  }
  PoolWriter pool(records * 12);
  for (const WordValues& list : lists) {
    for (const auto& [word, value] : SortedWords(list.values, list.caseSensitive)) {
      out.u32(pool.String(word));
      out.u32(pool.String(value)).u32(value.size());
    }
  }
  return pool.After(out);
}

Bytes WriteWordTags(const std::map<std::string, uint8_t>& tags, uint8_t defaultTag,
                    bool caseSensitive) {
  ByteWriter out;
  PoolWriter pool(tags.size() * 4);
  out.u32(tags.size()).u8(defaultTag).u8(caseSensitive).u16(0);
  for (const auto& [word, tag] : SortedWords(tags, caseSensitive)) {
    // The offset leads to the tag byte, and the word starts one byte later. The order is still
    // that of the words alone.
    out.u32(pool.TaggedString(tag, word));
  }
  return pool.After(out);
}

}  // namespace zuv::voicekit
