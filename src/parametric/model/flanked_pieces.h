// Finds which of many fixed strings occur in a label, by the values between its separators.
//
// A label is values (letters and digits) between separators ("^", "-", "/A:" and so on), and most
// pieces that questions look for hold a whole value with a separator on each side, as "-aa+". Such
// a value can only occur as a whole value of the label, so each short value of the label, taken
// with the two separators around it, is looked up once; the pieces found that way are then compared
// in full.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv {

class FlankedPieces {
 public:
  static constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> separators{};
    for (int c = 0; c < 256; ++c) {
      separators[c] = !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    }
    return separators;
  }();

  // Whether `c` separates the values of a label.
  static bool IsSeparator(char c) { return kSeparators[static_cast<uint8_t>(c)]; }

  // Adds the piece if it holds a short value between two separators, and tells whether it did.
  // The text must outlive the object.
  bool Add(std::string_view piece, uint32_t id);
  // After the last Add.
  void Build();

  bool empty() const { return pieces_.empty(); }

  // Calls found(id) for each added piece that occurs in `label`, once or more.
  template <typename Found>
  void Scan(std::string_view label, Found found) const {
    if (empty()) return;
    size_t before = std::string_view::npos;  // the last separator seen
    for (size_t at = 0; at < label.size(); ++at) {
      if (!IsSeparator(label[at])) continue;
      if (before != std::string_view::npos && at > before + 1 && at - before < kLongestKey) {
        Look(label, before, at - before + 1, found);
      }
      before = at;
    }
  }

 private:
  // A key is packed into one word.
  static constexpr size_t kLongestKey = sizeof(uint64_t);

  // Where the piece's keys start: a separator, a short value and a separator.
  static std::vector<size_t> KeyOffsets(std::string_view piece);
  static size_t KeyLength(std::string_view piece, size_t keyOffset);

  struct Piece {
    uint64_t key;
    uint64_t packed;  // the whole text, if it fits in a word
    std::string_view text;
    size_t keyOffset;  // where its key starts in the text
    uint32_t id;
  };

  // Of the pieces that share a key; `count` is 0 in an empty slot.
  struct Slot {
    uint64_t key = 0;
    uint32_t first = 0;
    uint32_t count = 0;
  };

  // The bytes in order from the lowest, the rest 0. Two keys that pack alike are the same text,
  // since a key ends at the first separator after its first byte.
  static uint64_t Pack(std::string_view text, size_t at, size_t length) {
    uint64_t key = 0;
    if (at + sizeof key <= text.size()) {
      std::memcpy(&key, text.data() + at, sizeof key);
      return length == sizeof key ? key : key & ((uint64_t{1} << (8 * length)) - 1);
    }
    for (size_t i = 0; i < length; ++i) {
      key |= uint64_t{static_cast<uint8_t>(text[at + i])} << (8 * i);
    }
    return key;
  }

  size_t SlotOf(uint64_t key) const { return (key * kSpread) >> slotShift_; }

  template <typename Found>
  void Look(std::string_view label, size_t keyAt, size_t keyLength, Found& found) const {
    const uint64_t key = Pack(label, keyAt, keyLength);
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.count == 0) return;
      if (slot.key != key) continue;
      for (uint32_t p = slot.first; p < slot.first + slot.count; ++p) {
        if (Holds(label, keyAt, keyLength, pieces_[p])) found(pieces_[p].id);
      }
      return;
    }
  }

  // Whether the piece lies around the key of the label at `keyAt`, which is the piece's key.
  static bool Holds(std::string_view label, size_t keyAt, size_t keyLength, const Piece& piece) {
    if (piece.keyOffset == 0 && piece.text.size() == keyLength) return true;
    if (keyAt < piece.keyOffset) return false;
    const size_t start = keyAt - piece.keyOffset;
    if (piece.text.size() > label.size() - start) return false;
    if (piece.text.size() > sizeof(uint64_t))
      return label.substr(start, piece.text.size()) == piece.text;
    return Pack(label, start, piece.text.size()) == piece.packed;
  }

  static constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;

  std::vector<Piece> pieces_;  // by key, once built
  std::vector<Slot> slots_;    // open addressing; a power of two, at most half full
  int slotShift_ = 0;
};

}  // namespace zuv
