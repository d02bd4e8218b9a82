// Small non-deterministic automata over bytes, with which a stored automaton is queried.
#pragma once

#include <string_view>

#include "tagger/fsa/bin_dfsa.h"

namespace zuv::fsa {

class NDFSA {
 public:
  NDFSA() = default;
  // Accepts exactly `text`.
  explicit NDFSA(std::string_view text);

  size_t stateCount() const { return arcs_.size(); }
  bool isFinal(State state) const { return finals.contains(state); }

  State addState();
  // These take states that exist. Arcs are kept sorted.
  void addArc(State state, Arc arc);
  std::span<const Arc> getArcs(State state) const { return arcs_.at(state); }
  std::set<State> epsClosure(State state) const { return EpsilonClosure(*this, state); }

  std::set<State> initials;
  std::set<State> finals;

 private:
  std::vector<std::vector<Arc>> arcs_;
};

// Makes `a` accept its strings followed by those of `b`. One without final states gains a copy of
// `b` instead, so that an empty automaton can be built up by concatenation.
void concatenate(NDFSA& a, const NDFSA& b);

// Makes `a` accept what both accept. With `wildcard`, kWildcard on either side matches any label.
// A final state counts only where an ordinary arc enters it.
void intersect(NDFSA& a, const BinDFSA& b, bool wildcard);

// Calls `out` with each string of at most `maxLength` bytes that `a` accepts, in ascending order if
// `a` is deterministic. Meant for automata without epsilon arcs, such as intersections.
template <typename Output>
void language(const NDFSA& a, Output out, size_t maxLength) {
  for (const State start : a.initials) ForEachString(a, start, maxLength, out);
}

}  // namespace zuv::fsa
