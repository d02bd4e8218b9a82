/*
 * Runs table-driven automata over the bytes of a text, to rewrite it or to measure how much of its
 * start or end is accepted. Index keeps the image as a pool of cells, in which MovesOf looks up a
 * state's lists at each step. Walk drives both uses: it changes the state it is given and hands
 * each move to a callback, which emits text for Rewrite or notes acceptance for Scan.
 */
#include "frontend/data/automaton.h"

#include <algorithm>
#include <bit>

namespace zuv {
namespace {

// Sixty-four bits wide, so that a 32-bit cell number times 12 cannot wrap.
constexpr uint64_t kCellSize = 12;

struct MoveList {
  uint32_t count;
  uint32_t first;
};
using State = std::array<MoveList, 3>;

struct CountCell {
  static constexpr size_t kList = 0;
  uint32_t action;
  uint16_t low, high, next;
  uint8_t literalSize, unbounded;
};

struct ByteCell {
  static constexpr size_t kList = 1;
  uint32_t action;
  uint16_t next;
  uint8_t literalSize, byte, unused[4];
};

struct RangeCell {
  static constexpr size_t kList = 2;
  uint32_t action;
  uint16_t next;
  uint8_t literalSize, low, high, unused[3];
};

template <typename Cell>
std::optional<CDFA::Move> MoveOf(const std::optional<Cell>& cell) {
  static_assert(sizeof(Cell) == kCellSize);
  if (!cell) return std::nullopt;
  return CDFA::Move{cell->action, cell->next, cell->literalSize};
}

// Tells when a sequence of states comes round again, without remembering them all.
class CycleWatch {
 public:
  // Compares with one state, replaced at steps 1, 2, 4, 8 and so on, so any cycle is caught once
  // the gap outgrows it. For 5, 7, 5, 7 it remembers 5, then 7, and the fourth call returns true.
  bool Repeats(uint16_t state) {
    if (steps_ > 0 && state == remembered_) return true;
    if (std::has_single_bit(++steps_)) remembered_ = state;
    return false;
  }

 private:
  uint32_t steps_ = 0;
  uint16_t remembered_ = 0;
};

enum PronounceabilityState : uint16_t { kReject, kAccept, kForwardStart, kBackwardStart };

}  // namespace

// The image does not say how many states it has, so each is checked as it is reached.
void CDFA::Index(ByteReader& in) {
  in.skip(sizeof(uint32_t));
  cells_ = Pool(in.rest(), 0);
}

template <typename Cell>
Table<Cell> CDFA::MovesOf(uint16_t state) const {
  const MoveList list = cells_.At(state * sizeof(State)).read<State>()[Cell::kList];
  return cells_.At(list.first * kCellSize).template table<Cell>(list.count);
}

std::optional<CDFA::Move> CDFA::OnBytesLeft(uint16_t state, size_t count) const {
  return MoveOf(Search(MovesOf<CountCell>(state), [count](CountCell cell) {
    return SideOfRange(count, cell.low, cell.unbounded ? INT64_MAX : cell.high);
  }));
}

std::optional<CDFA::Move> CDFA::OnByte(uint16_t state, uint8_t byte) const {
  // A cell for this very byte wins over a range that holds it.
  const auto exact =
      Search(MovesOf<ByteCell>(state), [byte](ByteCell cell) { return byte - cell.byte; });
  if (exact) return MoveOf(exact);
  return MoveOf(Search(MovesOf<RangeCell>(state),
                       [byte](RangeCell cell) { return SideOfRange(byte, cell.low, cell.high); }));
}

std::string_view CDFA::Literal(const Move& move) const {
  return move.action > kLongestEcho ? cells_.At(move.action).text(move.literalSize) : "";
}

template <typename Visit>
bool CDFA::Walk(std::string_view text, Direction direction, uint16_t& state, Visit visit) const {
  for (size_t reached = 1; reached <= text.size(); ++reached) {
    // Moves on the number of bytes left consume nothing.
    CycleWatch watch;
    // The count includes the byte about to be read: 3 at the first byte of "abc". No move is
    // looked up once 0 are left, so an empty text leaves the state as it was.
    while (const auto move = OnBytesLeft(state, text.size() - reached + 1)) {
      if (watch.Repeats(state = move->next)) return false;
      if (!visit(*move, reached)) return true;
    }
    const size_t position = direction == Direction::Forward ? reached - 1 : text.size() - reached;
    const auto move = OnByte(state, text[position]);
    if (!move) return false;
    state = move->next;
    if (!visit(*move, reached)) return true;
  }
  return true;
}

_eTypeResult CDFA::Rewrite(std::string_view text, uint16_t& state, std::string& out) const {
  bool sound = true;
  const auto emit = [&](const Move& move, size_t reached) {
    if (move.action > kLongestEcho) {
      out += Literal(move);
      return sound = Literal(move).size() == move.literalSize;
    }
    // An action of 2 with 3 bytes of "abcd" reached emits "bc"; 0 emits nothing.
    const size_t count = std::min<size_t>(move.action, reached);
    out += text.substr(reached - count, count);
    return true;
  };
  // Walk also returns true when the callback stops it, so a literal cut short shows only in
  // `sound`. On failure `out` keeps what was already appended.
  return Walk(text, Direction::Forward, state, emit) && sound ? kResultOk : kResultNoTransition;
}

std::optional<size_t> CG2PPronounceability::Scan(std::string_view text, Direction direction,
                                                 uint16_t state) const {
  size_t accepted = 0;
  const auto goesOn = [&accepted](const Move& move, size_t reached) {
    // Either final state ends the scan. A text that runs out before both gives 0, like a
    // rejection.
    if (move.next == kAccept) accepted = reached;
    return move.next != kAccept && move.next != kReject;
  };
  return Walk(text, direction, state, goesOn) ? std::optional(accepted) : std::nullopt;
}

std::optional<size_t> CG2PPronounceability::ScanForward(std::string_view text) const {
  return Scan(text, Direction::Forward, kForwardStart);
}

std::optional<size_t> CG2PPronounceability::ScanBackward(std::string_view text) const {
  return Scan(text, Direction::Backward, kBackwardStart);
}

}  // namespace zuv
