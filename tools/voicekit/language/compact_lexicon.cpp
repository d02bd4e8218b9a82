/*
 * Packs a pronunciation lexicon into one block of bytes in which words and phoneme sequences are
 * strings of one-byte piece numbers. WriteCompactLexicon sorts the entries, builds one Pieces
 * table for words and one for pronunciations, and encodes the readings of equal words together.
 * The block holds the header, the entry offsets, the piece offsets, the sound pieces and last the
 * pool with the word pieces and the entries.
 */
#include "voicekit/language/compact_lexicon.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/data/lexicons.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

// A piece number is stored in one byte, so 0 to 255 are all there are.
constexpr size_t kMostPieces = 256;

uint8_t CountByte(size_t count) {
  if (count > UINT8_MAX) throw std::runtime_error("an entry is too long for a compact lexicon");
  return static_cast<uint8_t>(count);
}

// Every symbol of some sequences, and as many of their most frequent pairs as there is room for.
template <typename Sequence>
class Pieces {
 public:
  Pieces(const std::vector<LexiconEntry>& entries, Sequence LexiconEntry::*member) {
    std::map<Sequence, size_t> pairCounts;
    for (const LexiconEntry& entry : entries) {
      const Sequence& sequence = entry.*member;
      for (auto at = sequence.begin(); at != sequence.end(); ++at) {
        Add(Sequence(at, at + 1));
        // Pairs are counted where they overlap: "aaa" counts "aa" twice, though Encode can use it
        // only once there.
        if (at + 1 != sequence.end()) ++pairCounts[Sequence(at, at + 2)];
      }
    }
    // Single symbols went in first, so any sequence can be spelled even if no pair finds room.
    // Words cannot fail here, as a byte has just 256 values.
    if (all_.size() > kMostPieces) throw std::runtime_error("too many phonemes for pieces");
    std::multimap<size_t, Sequence, std::greater<>> pairs;
    for (const auto& [pair, count] : pairCounts) pairs.emplace(count, pair);
    for (const auto& [count, pair] : pairs) {
      if (count > 1 && all_.size() < kMostPieces) Add(pair);
    }
  }

  const std::vector<Sequence>& all() const { return all_; }

  // A count and that many piece numbers.
  void Encode(const Sequence& sequence, ByteWriter& out) const {
    Bytes numbers;
    // Greedy from the left: a known pair is taken at once, and the step is the size of the piece
    // just chosen. With the pairs "th" and "he", "the" becomes "th" and "e".
    for (auto at = sequence.begin(); at != sequence.end(); at += all_[numbers.back()].size()) {
      const bool isPair = at + 1 != sequence.end() && numbers_.contains(Sequence(at, at + 2));
      numbers.push_back(numbers_.at(Sequence(at, at + (isPair ? 2 : 1))));
    }
    out.u8(CountByte(numbers.size())).bytes(numbers);
  }

 private:
  void Add(const Sequence& piece) {
    // A piece that is already there keeps its number, which is its index in all_.
    if (numbers_.emplace(piece, all_.size()).second) all_.push_back(piece);
  }

  std::vector<Sequence> all_;
  std::map<Sequence, size_t> numbers_;
};

CG2PLexicon_opt256::Header HeaderWithLengths(const std::vector<LexiconEntry>& entries) {
  CG2PLexicon_opt256::Header header{};
  header.shortestWord = INT32_MAX;
  for (const LexiconEntry& entry : entries) {
    header.shortestWord = std::min<int32_t>(header.shortestWord, entry.word.size());
    header.longestWord = std::max<int32_t>(header.longestWord, entry.word.size());
    header.longestPronunciation =
        std::max<int32_t>(header.longestPronunciation, entry.phonemes.size());
  }
  return header;
}

}  // namespace

Bytes WriteCompactLexicon(std::vector<LexiconEntry> entries, bool caseSensitive) {
  const auto isBefore = [=](const LexiconEntry& a, const LexiconEntry& b) {
    return CompareWords(a.word, b.word, caseSensitive) < 0;
  };
  // The reader takes the first reading that fits, so the general one goes last.
  std::stable_partition(entries.begin(), entries.end(),
                        [](auto& e) { return e.tag != IG2PLexicon::kGeneralTag; });
  // The sort must be stable to keep the order of readings made by the partition.
  std::ranges::stable_sort(entries, isBefore);
  const Pieces words(entries, &LexiconEntry::word);
  const Pieces sounds(entries, &LexiconEntry::phonemes);

  // The word pieces come first in their pool, since their offsets have only 16 bits.
  ByteWriter entryTable, pieceTables, soundPool, pool;
  for (const std::string& piece : words.all()) {
    pieceTables.u16(pool.size());
    pool.u8(piece.size()).text(piece);
  }
  for (const PhonemeIds& piece : sounds.all()) {
    pieceTables.u16(soundPool.size() / sizeof(PhonemeId));
    soundPool.u16(piece.size()).table(piece);
  }
  for (auto entry = entries.begin(); entry != entries.end();) {
    // Words that compare equal become one entry, under the spelling of the first.
    const auto nextWord = std::upper_bound(entry, entries.end(), *entry, isBefore);
    entryTable.u32(pool.size());
    words.Encode(entry->word, pool);
    pool.u8(CountByte(nextWord - entry));
    // The tag is written before Encode runs, so it stands in front of its reading.
    for (; entry != nextWord; ++entry) sounds.Encode(entry->phonemes, pool.u8(entry->tag));
  }

  auto header = HeaderWithLengths(entries);
  header.entries = entryTable.size() / sizeof(uint32_t);
  header.caseSensitive = caseSensitive;
  header.wordPieces = words.all().size();
  header.soundPieces = sounds.all().size();
  header.soundPoolUnits = soundPool.size() / sizeof(PhonemeId);
  ByteWriter out;
  out.write(header).bytes(entryTable.data()).bytes(pieceTables.data());
  return out.bytes(soundPool.data()).bytes(pool.data()).take();
}

}  // namespace zuv::voicekit
