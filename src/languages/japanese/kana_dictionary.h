// The kana dictionary of Japanese: words of one to six kana with a word class and a cost, the cost
// of each class following each other, and of unknown kana by class. With it a run such as
// きょうはいい is split into the cheapest chain of words.
//
// The image, little-endian: u32 L (the bytes after it), u32 c1..c6 (entries of 1..6 characters),
// u32 N (classes), u16 cost floor and ceiling, the (N+2) x (N+2) u16 connection costs (N is the
// sentence start, N+1 its end), N u16 unknown costs per character, N u8 class attributes, then the
// six tables of (3k + 2)-byte entries {u8 class, u8 cost byte, k kana of three bytes}, each sorted
// as CompareFolded sorts them.
//
// The model copies what it needs, so it outlives the section it was read from.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"
#include "zuv/result.h"

namespace zuv::japanese {

// The codes for a class's own section that is damaged or missing, which the kana dictionary shares
// with the other classes' models.
inline constexpr _eTypeResult kResultBadKanaDictionary = kResultBadProsodyTrees;
inline constexpr _eTypeResult kResultNoKanaDictionary = kResultNoProsodyTrees;

inline constexpr size_t kLongestEntry = 6;
inline constexpr size_t kKanaBytes = 3;  // every kana of an entry is three bytes of UTF-8

struct KanaEntry {
  uint8_t wordClass;
  uint8_t costByte;
  uint32_t cost;
};

// The three weights, for labels 0, 1 and 2 (no, short and long break), from each label.
using BreakWeights = std::array<float, 3>;

class KanaModel {
 public:
  // Nothing for an image that is cut short or whose counts do not fit.
  static std::optional<KanaModel> Read(ByteSpan image);

  uint8_t classCount() const { return classCount_; }
  uint8_t startClass() const { return classCount_; }
  uint8_t endClass() const { return static_cast<uint8_t>(classCount_ + 1); }
  uint32_t Connection(uint8_t from, uint8_t to) const {
    return connections_[size_t{from} * (classCount_ + 2u) + to];
  }
  uint32_t UnknownCost(uint8_t wordClass) const { return unknownCosts_[wordClass]; }
  uint8_t Attribute(uint8_t wordClass) const { return attributes_[wordClass]; }

  // The entries whose kana are `text`, which must be `count` three-byte characters, hiragana and
  // katakana alike, in stored order.
  std::vector<KanaEntry> Find(std::string_view text, size_t count) const;

  // The transition weights of the phrase breaker: from each label, and from outside.
  std::array<BreakWeights, 3> transitions{};
  BreakWeights outside{};

 private:
  struct Table {
    std::vector<uint8_t> records;
    size_t count = 0;
  };
  uint32_t CostOf(uint8_t costByte) const;

  uint8_t classCount_ = 0;
  uint32_t floor_ = 0;
  float scale_ = 0;
  std::vector<uint16_t> connections_;
  std::vector<uint16_t> unknownCosts_;
  std::vector<uint8_t> attributes_;
  std::array<Table, kLongestEntry> tables_;
};

}  // namespace zuv::japanese
