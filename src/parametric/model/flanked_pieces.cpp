#include "parametric/model/flanked_pieces.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace zuv {

std::vector<size_t> FlankedPieces::KeyOffsets(std::string_view piece) {
  std::vector<size_t> offsets;
  for (size_t start = 1; start < piece.size(); ++start) {
    if (!IsSeparator(piece[start - 1]) || IsSeparator(piece[start])) continue;
    size_t end = start;
    while (end < piece.size() && !IsSeparator(piece[end])) ++end;
    if (end < piece.size() && end - start + 2 <= kLongestKey) offsets.push_back(start - 1);
  }
  return offsets;
}

size_t FlankedPieces::KeyLength(std::string_view piece, size_t keyOffset) {
  size_t end = keyOffset + 1;
  while (!IsSeparator(piece[end])) ++end;
  return end - keyOffset + 1;
}

bool FlankedPieces::Add(std::string_view piece, uint32_t id) {
  if (KeyOffsets(piece).empty()) return false;
  const uint64_t packed = piece.size() <= sizeof(uint64_t) ? Pack(piece, 0, piece.size()) : 0;
  pieces_.push_back({0, packed, piece, 0, id});
  return true;
}

void FlankedPieces::Build() {
  // Each piece is filed under the key that the fewest pieces can have, so that a key of the label
  // leads to few comparisons.
  std::unordered_map<uint64_t, size_t> holders;
  const auto keyAt = [](std::string_view text, size_t offset) {
    return Pack(text, offset, KeyLength(text, offset));
  };
  for (const Piece& piece : pieces_) {
    for (const size_t offset : KeyOffsets(piece.text)) ++holders[keyAt(piece.text, offset)];
  }
  for (Piece& piece : pieces_) {
    size_t fewest = SIZE_MAX;
    for (const size_t offset : KeyOffsets(piece.text)) {
      const uint64_t key = keyAt(piece.text, offset);
      if (holders[key] < fewest) {
        fewest = holders[key];
        piece.key = key;
        piece.keyOffset = offset;
      }
    }
  }

  std::stable_sort(pieces_.begin(), pieces_.end(),
                   [](const Piece& a, const Piece& b) { return a.key < b.key; });
  const size_t size = std::bit_ceil(std::max<size_t>(2 * pieces_.size(), 2));
  slots_.assign(size, {});
  slotShift_ = 64 - std::countr_zero(size);
  for (uint32_t p = 0; p < pieces_.size(); ++p) {
    if (p > 0 && pieces_[p].key == pieces_[p - 1].key) continue;
    size_t i = SlotOf(pieces_[p].key);
    while (slots_[i].count != 0) i = (i + 1) & (size - 1);
    uint32_t count = 1;
    while (p + count < pieces_.size() && pieces_[p + count].key == pieces_[p].key) ++count;
    slots_[i] = {pieces_[p].key, p, count};
  }
}

}  // namespace zuv
