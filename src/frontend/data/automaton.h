// Automata over the bytes of a text. A walk keeps its state to itself, so threads can share one.
#pragma once

#include <string>

#include "frontend/data/resource.h"

namespace zuv {

// The image is one array of 12-byte cells. Each state takes two, which locate its three sorted
// lists of moves: by the number of bytes left, by byte, and by range of bytes.
class CDFA : public CLanguageData_base {
 public:
  struct Move {
    // Up to kLongestEcho: emit that many of the bytes read last. Above: the offset of a literal.
    uint32_t action;
    uint16_t next;
    uint8_t literalSize;
  };
  static constexpr uint32_t kLongestEcho = 6;

  // Nothing too for a state or a list that lies outside the image.
  std::optional<Move> OnByte(uint16_t state, uint8_t byte) const;
  // Empty if the move has none, or it lies outside the image.
  std::string_view Literal(const Move& move) const;

  // Appends the rewritten text to `out`, starting in `state` and leaving the last state there.
  _eTypeResult Rewrite(std::string_view text, uint16_t& state, std::string& out) const;

 protected:
  enum class Direction { Forward, Backward };

  // Calls `visit(move, reached)` for each move until it returns false; `reached` counts the bytes
  // up to and including the one looked at. False if the walk gets stuck.
  template <typename Visit>
  bool Walk(std::string_view text, Direction direction, uint16_t& state, Visit visit) const;

 private:
  void Index(ByteReader& in) override;
  template <typename Cell>
  Table<Cell> MovesOf(uint16_t state) const;
  std::optional<Move> OnBytesLeft(uint16_t state, size_t count) const;

  Pool cells_;
};

// Accepts the letters at either end of a word that cannot be said, such as "bb" in "bbc".
class CG2PPronounceability : public CDFA {
 public:
  // The bytes accepted; 0 if it rejects, nothing if it gets stuck.
  std::optional<size_t> ScanForward(std::string_view text) const;
  std::optional<size_t> ScanBackward(std::string_view text) const;

 private:
  std::optional<size_t> Scan(std::string_view text, Direction direction, uint16_t state) const;
};

}  // namespace zuv
