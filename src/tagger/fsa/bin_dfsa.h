// A compact deterministic acyclic automaton over bytes. State 0 is the start.
//
// Stored as: u64 end position, u64 count and a u32 for each state, u64 count and for each arc its
// label, three bytes of padding and a u32 target.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "tagger/fsa/arc.h"
#include "utilities/byte_reader.h"

namespace zuv::fsa {

class BinDFSA {
 public:
  size_t stateCount() const { return states_.size(); }
  size_t arcCount() const { return arcs_.size(); }

  // A state that does not exist is not final and has no arcs.
  bool isFinal(State state) const { return state < states_.size() && (states_[state] & kFinal); }
  std::span<const Arc> getArcs(State state) const {
    return std::span(arcs_).first(firstArc(size_t{state} + 1)).subspan(firstArc(state));
  }
  std::set<State> epsClosure(State state) const { return EpsilonClosure(*this, state); }

  // Where `label` leads from `state`, if anywhere.
  std::optional<State> next(State state, char label) const;

  // Each state after all that its arcs lead to. States on or behind a cycle are left out.
  std::vector<State> statesFromTheEnd() const;

  State addState();
  void setFinal(State state) { states_.at(state) |= kFinal; }
  // Keeps the state's arcs sorted. Does nothing for a state that does not exist.
  void addArc(State state, Arc arc);
  // Turns the last arc of `parent` from the newest state to `equivalent`, and deletes the former.
  void replaceNewestState(State parent, State equivalent);

  void save(std::ostream& out) const;
  // A damaged block fails the reader or stream and leaves the automaton without states.
  void load(ByteReader& in);
  void load(std::istream& in);

  bool operator==(const BinDFSA&) const = default;

 private:
  static constexpr uint32_t kFinal = 0x80000000;

  size_t firstArc(size_t state) const {
    return state < states_.size() ? states_[state] & ~kFinal : arcs_.size();
  }
  bool isSound() const;

  std::vector<uint32_t> states_;  // the index of the state's first arc, and kFinal
  std::vector<Arc> arcs_;         // grouped by state
};

// Replaces `out` by the minimal automaton that accepts exactly `words`. They must be sorted, or
// std::invalid_argument is thrown; repetitions are fine.
void minimize_incremental(BinDFSA& out, std::span<const std::string> words);

}  // namespace zuv::fsa
