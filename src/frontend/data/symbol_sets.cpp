/*
 * Loads a language's small tables of names and tags and answers lookups in them. Index must run
 * first: for the named tables it starts the string pool where the table starts, so stored offsets
 * count from there, and checks that the strings lie in the pool. The lookups then read the pool
 * without checks of their own, and the searches rely on the stored order of the entries.
 */
#include "frontend/data/symbol_sets.h"

#include <algorithm>

namespace zuv {

void CPhonemeSet::Index(ByteReader& in) {
  const uint16_t count = in.u16();
  pool_ = Pool(image(), in.position());
  entries_ = in.table<Entry>(count);
  for (const Entry entry : entries_) in.require(pool_.HasString(entry.name));
  byId_.assign(entries_.begin(), entries_.end());
  std::ranges::stable_sort(byId_, {}, &Entry::id);
}

std::optional<PhonemeId> CPhonemeSet::IdOf(std::string_view name) const {
  const auto found =
      Search(entries_, [&](Entry entry) { return name.compare(pool_.String(entry.name)); });
  return found ? std::optional(found->id) : std::nullopt;
}

std::optional<std::string_view> CPhonemeSet::NameOf(PhonemeId id) const {
  const auto found = std::ranges::lower_bound(byId_, id, {}, &Entry::id);
  if (found == byId_.end() || found->id != id) return std::nullopt;
  return pool_.String(found->name);
}

void CLabelSet::Index(ByteReader& in) {
  const uint16_t count = in.u16();
  pool_ = Pool(image(), in.position());
  entries_ = in.table<Entry>(count);
  for (const Entry entry : entries_) in.require(!entry.name || pool_.HasString(entry.name));
}

std::optional<std::string_view> CLabelSet::NameOf(PhonemeId id) const {
  const auto found = Search(entries_, [id](Entry entry) { return id - entry.id; });
  // An id that is not listed and one listed without a name both give nothing.
  return found && found->name ? std::optional(pool_.String(found->name)) : std::nullopt;
}

void TaggedStrings::Index(ByteReader& in, ByteSpan image, uint32_t count) {
  pool_ = Pool(image, in.position());
  records_ = in.table<uint32_t>(count);
  // The tag byte comes first, so the string starts at record + 1. The loop variable has 64 bits so
  // that an offset of 0xffffffff gives 0x100000000 here and does not wrap to 0.
  for (const uint64_t record : records_) in.require(pool_.HasString(record + 1));
}

// The count is an argument, so it is read before the body of names_.Index takes the reader's
// position as the start of the pool.
void CPoSTagSet::Index(ByteReader& in) { names_.Index(in, image(), in.u32()); }

std::optional<std::string_view> CPoSTagSet::NameOf(uint8_t tag) const {
  const auto found =
      Search(names_.records(), [&](uint32_t record) { return tag - names_.TagOf(record); });
  return found ? std::optional(names_.StringOf(*found)) : std::nullopt;
}

std::optional<uint8_t> CPoSTagSet::IdOf(std::string_view name) const {
  // The records are in order of tag, not of name, so they are tried in turn.
  for (const uint32_t record : names_.records()) {
    if (names_.StringOf(record) == name) return names_.TagOf(record);
  }
  return std::nullopt;
}

void CGPoS::Index(ByteReader& in) {
  const uint32_t count = in.u32();
  defaultTag_ = in.u8();
  caseSensitive_ = in.u8();
  in.skip(sizeof(uint16_t));
  words_.Index(in, image(), count);
}

uint8_t CGPoS::TagOf(std::string_view word) const {
  const auto found = Search(words_.records(), [&](uint32_t record) {
    // The list must be sorted as CompareWords orders words under this same flag, or the search can
    // miss some.
    return CompareWords(word, words_.StringOf(record), caseSensitive_);
  });
  return found ? words_.TagOf(*found) : defaultTag_;
}

void CXSAMPASet::Index(ByteReader& in) {
  in.skip(sizeof(uint32_t));
  const uint32_t count = in.u32();
  pool_ = Pool(image(), in.position());
  entries_ = in.table<Entry>(count);
  for (const Entry entry : entries_) {
    in.require(pool_.HasString(entry.name));
    in.require(!entry.listLength ||
               pool_.HasBytes(entry.list, entry.listLength * sizeof(PhonemeId)));
  }
}

Table<PhonemeId> CXSAMPASet::GetPhonemes(std::string_view symbol) const {
  const auto found =
      SearchIndex(entries_, [&](Entry entry) { return symbol.compare(pool_.String(entry.name)); });
  return found ? PhonemesAt(*found) : Table<PhonemeId>();
}

Table<PhonemeId> CXSAMPASet::PhonemesAt(size_t index) const {
  return pool_.At(entries_[index].list).table<PhonemeId>(entries_[index].listLength);
}

void CCompressedTrie::Index(ByteReader& in) {
  in.skip(sizeof(uint32_t));
  tables_[0] = in.bytes(in.u32());
  tables_[1] = in.rest();
}

}  // namespace zuv
