#include "parametric/model/flanked_pieces.h"

#include <algorithm>
#include <bit>

namespace zuv {

bool FlankedPieces::Add(std::string_view piece, uint32_t id) {
  // The longest value that has a separator on each side within the piece.
  size_t bestStart = 0, bestLength = 0;
  for (size_t start = 1; start < piece.size(); ++start) {
    if (!IsSeparator(piece[start - 1]) || IsSeparator(piece[start])) continue;
    size_t end = start;
    while (end < piece.size() && !IsSeparator(piece[end])) ++end;
    if (end < piece.size() && end - start > bestLength && end - start + 2 <= kLongestKey) {
      bestStart = start;
      bestLength = end - start;
    }
  }
  if (bestLength == 0) return false;
  const size_t keyOffset = bestStart - 1;
  pieces_.push_back({Pack(piece, keyOffset, bestLength + 2), piece, keyOffset, id});
  return true;
}

void FlankedPieces::Build() {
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
