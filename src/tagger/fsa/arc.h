// The arcs of automata over bytes, and the walks that serve any automaton with getArcs and isFinal.
#pragma once

#include <compare>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zuv::fsa {

using State = uint32_t;

// Two labels that UTF-8 never uses are reserved.
inline constexpr uint8_t kWildcard = 0xFE;  // any byte
inline constexpr uint8_t kEpsilon = 0xFF;   // no input

struct Arc {
  uint8_t label = 0;
  State target = 0;

  auto operator<=>(const Arc&) const = default;
};

// `state` and all that its epsilon arcs lead to.
template <typename Automaton>
std::set<State> EpsilonClosure(const Automaton& automaton, State state) {
  std::set<State> closure{state};
  for (std::vector<State> pending{state}; !pending.empty();) {
    const State from = pending.back();
    pending.pop_back();
    for (const Arc& arc : automaton.getArcs(from)) {
      if (arc.label == kEpsilon && closure.insert(arc.target).second) pending.push_back(arc.target);
    }
  }
  return closure;
}

// Calls `out` with each string of at most `maxLength` bytes that leads from `start` to a final
// state: a string before its extensions, and those in the order of the arcs.
template <typename Automaton, typename Output>
void ForEachString(const Automaton& automaton, State start, size_t maxLength, Output&& out) {
  std::string text;
  if (automaton.isFinal(start)) out(std::as_const(text));

  // The arcs not yet tried, for each state on the path.
  std::vector<std::span<const Arc>> untried;
  untried.reserve(32);
  untried.push_back(automaton.getArcs(start));
  while (!untried.empty()) {
    if (untried.back().empty() || untried.size() > maxLength) {
      untried.pop_back();
      if (!text.empty()) text.pop_back();
      continue;
    }
    const Arc arc = untried.back().front();
    untried.back() = untried.back().subspan(1);
    text.push_back(static_cast<char>(arc.label));
    if (automaton.isFinal(arc.target)) out(std::as_const(text));
    untried.push_back(automaton.getArcs(arc.target));
  }
}

}  // namespace zuv::fsa
