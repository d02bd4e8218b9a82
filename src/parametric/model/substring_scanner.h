// Finds which of many fixed strings occur in a text, in one pass over the text.
//
// Most questions of a voice ask whether a label contains a piece such as "-aa+". Asked one by one,
// a label is searched once for each of some thousand pieces; this automaton (each state a prefix of
// some piece, with a link to its longest proper suffix that is also a prefix) reads the label once.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv {

class SubstringScanner {
 public:
  // `pieces` are (text, id) pairs; the texts must outlive the scanner. An empty text occurs in
  // every label.
  void Build(const std::vector<std::pair<std::string_view, uint32_t>>& pieces);

  bool empty() const { return states_.size() <= 1 && outputs_.empty(); }

  // Calls found(id) for each piece that occurs in `text`, once or more.
  template <typename Found>
  void Scan(std::string_view text, Found found) const {
    for (const uint32_t id : outputs_of(kRoot)) found(id);
    uint32_t state = kRoot;
    for (const char c : text) {
      state = Next(state, static_cast<uint8_t>(c));
      for (uint32_t s = HasPieces(state) ? state : states_[state].nextWithOutput; s != kNone;
           s = states_[s].nextWithOutput) {
        for (const uint32_t id : outputs_of(s)) found(id);
      }
    }
  }

 private:
  static constexpr uint32_t kRoot = 0;
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Edge {
    uint8_t byte;
    uint32_t target;
  };

  struct State {
    uint32_t firstEdge = 0, edgeCount = 0;          // in edges_, sorted by byte
    uint32_t failure = kRoot;                       // the longest proper suffix that is a state
    uint32_t firstOutput = kNone, outputCount = 0;  // in outputs_: pieces that end here
    uint32_t nextWithOutput = kNone;                // along the failure links, the next with pieces
  };

  struct Range {
    const uint32_t* first;
    const uint32_t* last;
    const uint32_t* begin() const { return first; }
    const uint32_t* end() const { return last; }
  };
  Range outputs_of(uint32_t state) const {
    const State& s = states_[state];
    if (s.firstOutput == kNone) return {nullptr, nullptr};
    return {outputs_.data() + s.firstOutput, outputs_.data() + s.firstOutput + s.outputCount};
  }

  bool HasPieces(uint32_t state) const { return states_[state].firstOutput != kNone; }
  // The child of `state` for `byte`, or kNone.
  uint32_t Child(uint32_t state, uint8_t byte) const;
  uint32_t Next(uint32_t state, uint8_t byte) const;

  std::vector<State> states_;
  std::vector<Edge> edges_;
  std::vector<uint32_t> outputs_;
};

}  // namespace zuv
