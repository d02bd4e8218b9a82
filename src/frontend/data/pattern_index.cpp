/*
 * Finds the patterns that may hold at a token, through a hash table whose slots head linked lists
 * in nodes_. Add files a pattern under one key, made of its phase, context and first types. A
 * Place hashes every leading run of the tokens' types, and Candidates looks each run up and merges
 * the lists found with the patterns that test nothing. Both sides must build keys alike, or
 * patterns are missed.
 */
#include "frontend/data/pattern_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace zuv {
namespace {

constexpr uint32_t kTypeHashSeed = 0x811c9dc5;
constexpr uint32_t kTypeHashMultiplier = 0x01000193;
constexpr uint64_t kSlotMultiplier = 0x9e3779b97f4a7c15;  // spreads keys over the slots
constexpr size_t kSmallestTable = 16;
constexpr uint8_t kWordPhaseBit = 0x80;

uint32_t HashType(uint32_t hash, uint16_t type) { return (hash ^ type) * kTypeHashMultiplier; }

}  // namespace

PatternIndex::Place::Place(bool wordPhase, std::span<const uint16_t> types)
    : runs_(std::min(types.size(), kKeyTypes) + 1),
      firstType_(types.empty() ? 0 : types[0]),
      wordPhase_(wordPhase) {
  typeHashes_[0] = kTypeHashSeed;
  for (size_t i = 1; i < runs_; ++i) typeHashes_[i] = HashType(typeHashes_[i - 1], types[i - 1]);
}

PatternIndex::Candidates::Candidates(const PatternIndex& index, const Place& place, uint8_t context,
                                     uint32_t first, uint32_t end)
    : index_(index) {
  // The range cuts only the patterns that test nothing; a chain is chosen by its key alone.
  const auto from = std::ranges::lower_bound(index.empty_, first);
  const auto to = std::lower_bound(from, index.empty_.end(), end);
  empty_ = {from, to};
  if (index.slots_.empty()) return;
  for (size_t length = 1; length < place.runs_; ++length) {
    const Key key =
        KeyOf(place.wordPhase_, place.firstType_, context, length, place.typeHashes_[length]);
    if (const uint32_t head = index.Find(key); head != kNone) {
      chains_[count_++] = {index.nodes_[head].pattern, head};
    }
  }
}

uint32_t PatternIndex::Candidates::Next() {
  const uint32_t empty = empty_.empty() ? kNone : empty_.front();
  size_t least = 0;
  for (size_t i = 1; i < count_; ++i) {
    if (chains_[i].pattern < chains_[least].pattern) least = i;
  }
  // kNone is the greatest number, so an exhausted empty_ never goes before a chain. Chains (2, 9)
  // and (4) with 3 in empty_ come out as 2, 3, 4, 9.
  if (count_ == 0 || empty < chains_[least].pattern) {
    if (!empty_.empty()) empty_ = empty_.subspan(1);
    return empty;
  }
  Chain& chain = chains_[least];
  const uint32_t pattern = chain.pattern;
  const uint32_t next = index_.nodes_[chain.node].next;
  if (next != kNone) {
    chain = {index_.nodes_[next].pattern, next};
  } else {
    chain = chains_[--count_];
  }
  return pattern;
}

void PatternIndex::Reserve(size_t patterns) {
  nodes_.reserve(patterns);
  // This drops the heads of all lists, so it belongs before the first Add. For 100 patterns it
  // makes 128 slots, which take 96 keys before they grow.
  slots_.assign(std::bit_ceil(std::max(kSmallestTable, patterns)), Slot{});
}

void PatternIndex::Add(bool wordPhase, uint8_t context, const Table<uint16_t>& types,
                       uint32_t pattern) {
  const size_t length = std::min(types.size(), kKeyTypes);
  // `types` must hold at least one type, since keyTypes[0] goes into the key.
  std::array<uint16_t, kKeyTypes> keyTypes;
  std::memcpy(keyTypes.data(), types.bytes().data(), length * sizeof(uint16_t));
  uint32_t hash = kTypeHashSeed;
  for (size_t i = 0; i < length; ++i) hash = HashType(hash, keyTypes[i]);
  Slot& slot = Claim(KeyOf(wordPhase, keyTypes[0], context, length, hash));
  // Each node goes in front of its list, so patterns added as 9, 5, 2 are walked as 2, 5, 9.
  nodes_.push_back({pattern, slot.head});
  slot.head = static_cast<uint32_t>(nodes_.size() - 1);
}

PatternIndex::Key PatternIndex::KeyOf(bool wordPhase, uint16_t firstType, uint8_t context,
                                      size_t length, uint32_t typeHash) {
  const auto lengthAndPhase = static_cast<uint8_t>(length | (wordPhase ? kWordPhaseBit : 0));
  return {typeHash, firstType, context, lengthAndPhase};
}

namespace {

template <typename Key>
size_t SlotOf(const Key& key, size_t slotCount) {
  uint64_t bits;
  std::memcpy(&bits, &key, sizeof bits);
  // The top bits of the product choose the slot: 128 slots shift by 57, which leaves 0 to 127.
  // This needs a power of two.
  return (bits * kSlotMultiplier) >> (64 - std::countr_zero(slotCount));
}

}  // namespace

uint32_t PatternIndex::Find(const Key& key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = SlotOf(key, slots_.size());; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.head == kNone) return kNone;
    if (slot.key == key) return slot.head;
  }
}

PatternIndex::Slot& PatternIndex::Claim(const Key& key) {
  // At most three quarters full, so that a search for a missing key ends soon.
  if (slots_.empty() || 4 * (used_ + 1) > 3 * slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t at = SlotOf(key, slots_.size());; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    // The caller must set the head, since a slot with kNone still counts as free, and must not
    // keep the reference past another Claim, which may grow the table.
    if (slot.head == kNone) {
      slot.key = key;
      ++used_;
      return slot;
    }
    if (slot.key == key) return slot;
  }
}

void PatternIndex::Grow() {
  std::vector<Slot> old = std::exchange(slots_, {});
  slots_.assign(std::max(kSmallestTable, 2 * old.size()), Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.head == kNone) continue;
    // A key's place depends on the table's size, so each is placed anew. Nodes are named by index
    // and stay as they are.
    size_t at = SlotOf(slot.key, slots_.size());
    while (slots_[at].head != kNone) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace zuv
