// An index of the token patterns by the types they begin with, so that a search at a token tries
// only the patterns whose types are those of the tokens there, in their order of priority.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv {

class PatternIndex {
  struct Node {
    uint32_t pattern;
    uint32_t next;
  };

 public:
  // Types past these are left to the full test of a pattern.
  static constexpr size_t kKeyTypes = 8;
  static constexpr uint32_t kNone = UINT32_MAX;

  // What a search looks up: the types of the tokens from one place on, and a phase.
  class Place {
   public:
    Place(bool wordPhase, std::span<const uint16_t> types);

   private:
    friend class PatternIndex;
    std::array<uint32_t, kKeyTypes + 1> typeHashes_{};  // of the first n types, for each n
    size_t runs_ = 0;
    uint16_t firstType_ = 0;
    bool wordPhase_ = false;
  };

  // Walks the patterns in [first, end) that may hold at a place in one context, in ascending
  // order, without repeats. The index must outlive it.
  class Candidates {
   public:
    Candidates(const PatternIndex& index, const Place& place, uint8_t context, uint32_t first,
               uint32_t end);
    // The next pattern, or kNone.
    uint32_t Next();

   private:
    struct Chain {
      uint32_t pattern;  // that of the node
      uint32_t node;     // the next of a run's list
    };

    const PatternIndex& index_;
    std::array<Chain, kKeyTypes> chains_;
    size_t count_ = 0;
    std::span<const uint32_t> empty_;  // the patterns that test no token
  };

  void Reserve(size_t patterns);
  // Patterns that test tokens must be added in descending order for each phase and first type,
  // and only under the first type that they test.
  void Add(bool wordPhase, uint8_t context, const Table<uint16_t>& types, uint32_t pattern);
  // Those that test none hold at every token of their entries. Added once each, in ascending order.
  void AddEmpty(uint32_t pattern) { empty_.push_back(pattern); }

 private:
  struct Key {
    uint32_t typeHash;
    uint16_t firstType;
    uint8_t context;
    uint8_t lengthAndPhase;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    uint32_t head = kNone;
  };
  static Key KeyOf(bool wordPhase, uint16_t firstType, uint8_t context, size_t length,
                   uint32_t typeHash);
  uint32_t Find(const Key& key) const;  // the head of its list, or kNone
  Slot& Claim(const Key& key);
  void Grow();

  std::vector<Slot> slots_;  // open addressing; a size that is a power of two
  size_t used_ = 0;
  std::vector<Node> nodes_;
  std::vector<uint32_t> empty_;
};

}  // namespace zuv
