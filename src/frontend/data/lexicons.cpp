/*
 * Looks words and characters up in tables that stay in the loaded image. Each Index splits the
 * image into tables and a Pool and checks the offsets, so that look-ups can follow them untested,
 * except that CG2PLexicon_opt256 also checks pieces while it decodes. Each Lookup is a binary
 * search, so a table must be sorted the way its comparison orders words.
 */
#include "frontend/data/lexicons.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace zuv {

void CG2PLexicon::Index(ByteReader& in) {
  const uint32_t count = in.u32();
  caseSensitive_ = in.u32();
  // Offsets count from the entry table, not from the image's start: with 100 entries of 12 bytes,
  // the first byte behind the table is offset 1200.
  pool_ = Pool(image(), in.position());
  entries_ = in.table<Entry>(count);
  // An offset need only lie before an end, so the greatest of each kind answers for all: words,
  // and pronunciations at even and at odd offsets. Those are kept one higher, so that 0 is none.
  uint32_t lastWord = 0;
  std::array<uint64_t, sizeof(PhonemeId)> pastPronunciation{};
  const ByteSpan bytes = entries_.bytes();
  for (size_t at = 0; at < bytes.size(); at += sizeof(Entry)) {
    uint32_t word, pronunciation;
    std::memcpy(&word, bytes.data() + at + offsetof(Entry, word), sizeof word);
    std::memcpy(&pronunciation, bytes.data() + at + offsetof(Entry, pronunciation),
                sizeof pronunciation);
    lastWord = std::max(lastWord, word);
    for (size_t parity = 0; parity < pastPronunciation.size(); ++parity) {
      const bool fits = pronunciation % sizeof(PhonemeId) == parity;
      // Adding 1 in 64 bits keeps the greatest 32-bit offset from wrapping to 0. Offset 7 puts 8
      // in the odd slot and offers 0 to the even one, which keeps its value.
      pastPronunciation[parity] =
          std::max<uint64_t>(pastPronunciation[parity], fits ? uint64_t{pronunciation} + 1 : 0);
    }
  }
  in.require(entries_.empty() || pool_.HasString(lastWord));
  for (const uint64_t past : pastPronunciation) in.require(past == 0 || pool_.HasIdList(past - 1));
}

std::optional<Pronunciation> CG2PLexicon::Lookup(std::string_view word, uint8_t tag) const {
  const auto order = [&](Entry entry) {
    return CompareWords(word, pool_.String(entry.word), caseSensitive_);
  };
  const auto hit = SearchIndex(entries_, order);
  if (!hit) return std::nullopt;

  // The search may land anywhere among entries of equal spelling, so the run is widened to both
  // sides before tags are compared.
  size_t first = *hit, end = *hit + 1;
  while (first > 0 && order(entries_[first - 1]) == 0) --first;
  while (end < entries_.size() && order(entries_[end]) == 0) ++end;
  for (const uint8_t wanted : {tag, kGeneralTag}) {
    for (const Entry entry : entries_.slice(first, end - first)) {
      if (entry.tag == wanted) return pool_.IdList(entry.pronunciation).copy();
    }
  }
  // Asked with the general tag when the run has only tags 3 and 4, it takes the entry that the
  // search landed on.
  if (tag != kGeneralTag) return std::nullopt;
  return pool_.IdList(entries_[*hit].pronunciation).copy();
}

void CG2PLexicon_opt256::Index(ByteReader& in) {
  header_ = in.read<Header>();
  entries_ = in.table<uint32_t>(header_.entries);
  const auto wordOffsets = in.table<uint16_t>(header_.wordPieces);
  const auto soundOffsets = in.table<uint16_t>(header_.soundPieces);
  const Pool sounds(in.table<PhonemeId>(header_.soundPoolUnits).bytes(), 0);
  pool_ = Pool(in.rest(), 0);

  // Only the first byte of an entry is checked here; the reader checks the rest as Lookup decodes
  // it.
  for (const uint32_t entry : entries_) in.require(pool_.HasBytes(entry, 1));
  wordPieces_.clear();
  for (const uint16_t offset : wordOffsets) {
    ByteReader piece = pool_.At(offset);
    wordPieces_.push_back(piece.paddedText(piece.u8()));
    in.require(piece.ok());
  }
  soundPieces_.clear();
  for (const uint16_t offset : soundOffsets) {
    // Sound offsets count ids, not bytes. The pieces are tables over the image, so they outlast
    // the local pool.
    ByteReader piece = sounds.At(offset * sizeof(PhonemeId));
    soundPieces_.push_back(piece.table<PhonemeId>(piece.u16()));
    in.require(piece.ok());
  }
}

void CG2PLexicon_opt256::DecodeWord(ByteReader& entry, std::string& word) const {
  word.clear();
  // The piece numbers are taken from `entry` before the loop, so that even an early return leaves
  // it just behind them, where Lookup goes on reading.
  for (const uint8_t piece : entry.bytes(entry.u8())) {
    if (std::ssize(word) >= header_.longestWord) return;
    if (!entry.require(piece < wordPieces_.size())) return;
    word += wordPieces_[piece];
  }
}

Pronunciation CG2PLexicon_opt256::DecodePronunciation(ByteReader& entry) const {
  Pronunciation ids;
  for (const uint8_t piece : entry.bytes(entry.u8())) {
    if (std::ssize(ids) >= header_.longestPronunciation) break;
    if (!entry.require(piece < soundPieces_.size())) break;
    const Table<PhonemeId>& more = soundPieces_[piece];
    std::ranges::copy(more.begin(), std::ranges::find(more, 0), std::back_inserter(ids));
  }
  return ids;
}

std::optional<Pronunciation> CG2PLexicon_opt256::Lookup(std::string_view word, uint8_t tag) const {
  if (SideOfRange(word.size(), header_.shortestWord, header_.longestWord)) return std::nullopt;
  ByteReader entry({});
  std::string candidate;
  const auto hit = SearchIndex(entries_, [&](uint32_t offset) {
    // Each probe moves `entry`, and the search stops at the first match, so on a hit it stands at
    // the variant count behind the matching word.
    entry = pool_.At(offset);
    DecodeWord(entry, candidate);
    return CompareWords(word, candidate, header_.caseSensitive);
  });
  if (!hit) return std::nullopt;

  for (uint8_t variants = entry.u8(); variants > 0; --variants) {
    if (const uint8_t variantTag = entry.u8(); variantTag == tag || variantTag == kGeneralTag) {
      Pronunciation ids = DecodePronunciation(entry);
      return entry.ok() ? std::optional(std::move(ids)) : std::nullopt;
    }
    entry.skip(entry.u8());
  }
  return std::nullopt;
}

Table<CLexicon::Entry> CLexicon::EntriesOf(const List& list) const {
  // Lists and entries are both 12 bytes: behind 2 lists the first entry is record 2, at byte 24.
  // The product can exceed 32 bits.
  return pool_.At(uint64_t{list.first} * sizeof(Entry)).table<Entry>(list.count);
}

void CLexicon::Index(ByteReader& in) {
  const uint32_t count = in.u32();
  pool_ = Pool(image(), in.position());
  lists_ = in.table<List>(count);
  // Lists may overlap, and each entry is to be checked only once.
  std::vector<List> lists = lists_.copy();
  std::ranges::sort(lists, {}, &List::first);
  uint64_t record = 0;
  for (const List list : lists) {
    const Table<Entry> entries = EntriesOf(list);
    if (!in.require(entries.size() == list.count)) return;
    if (entries.empty()) continue;
    // `record` is the first one not yet checked. Of lists covering 10 to 14 and 12 to 17, the
    // second starts at 15.
    for (record = std::max<uint64_t>(record, list.first); record - list.first < list.count;
         ++record) {
      const Entry entry = entries[record - list.first];
      in.require(pool_.HasString(entry.word) && pool_.HasBytes(entry.value, entry.valueLength));
    }
  }
}

std::optional<std::string_view> CLexicon::Lookup(uint32_t list, std::string_view word) const {
  if (list >= lists_.size()) return std::nullopt;
  const List header = lists_[list];
  const auto found = Search(EntriesOf(header), [&](Entry entry) {
    return CompareWords(word, pool_.String(entry.word), header.caseSensitive);
  });
  // The text is a view into the image and lasts no longer than it.
  return found ? std::optional(pool_.Text(found->value, found->valueLength)) : std::nullopt;
}

void CG2PCharReading::Index(ByteReader& in) {
  const uint32_t count = in.u32();
  pool_ = Pool(image(), in.position());
  entries_ = in.table<Entry>(count);
  for (const Entry entry : entries_) {
    in.require(pool_.HasString(entry.character) && pool_.HasIdList(entry.reading));
  }
}

Table<PhonemeId> CG2PCharReading::Lookup(std::string_view character) const {
  const auto found = Search(
      entries_, [&](Entry entry) { return character.compare(pool_.String(entry.character)); });
  return found ? pool_.IdList(found->reading) : Table<PhonemeId>();
}

}  // namespace zuv
