/*
 * Builds small automata and combines them by concatenation and intersection. Both operations run
 * the same traversal, which asks a visitor for start items, arcs and finality and numbers each
 * item when it is first met. For concatenation an item is a state of the second automaton; for
 * intersection it is a pair of states, so only pairs that can be reached are ever built.
 */
#include "tagger/fsa/ndfsa.h"

#include <algorithm>
#include <map>

namespace zuv::fsa {
namespace {

template <typename Item>
using ItemArcs = std::set<std::pair<uint8_t, Item>>;

// Appends to `out` a state for each item that the visitor reaches from its start items.
template <typename Visitor>
void traverse(const Visitor& visitor, NDFSA& out) {
  using Item = typename Visitor::Item;
  // An item is queued only when it gets its number, so each is expanded once and cycles end.
  // Numbers continue from the states that `out` already has, which concatenate relies on.
  std::map<Item, State> states;
  std::vector<Item> pending;
  const auto stateOf = [&](const Item& item) {
    const auto [entry, isNew] = states.try_emplace(item);
    if (isNew) {
      entry->second = out.addState();
      pending.push_back(item);
    }
    return entry->second;
  };

  for (const Item& item : visitor.starts()) out.initials.insert(stateOf(item));
  while (!pending.empty()) {
    const Item item = pending.back();
    pending.pop_back();
    const State state = stateOf(item);
    if (visitor.isFinal(item)) out.finals.insert(state);
    for (const auto& [label, target] : visitor.arcs(item)) {
      out.addArc(state, {label, stateOf(target)});
    }
  }
}

struct Copier {
  using Item = State;
  const NDFSA& source;

  std::set<Item> starts() const { return source.initials; }
  bool isFinal(Item item) const { return source.isFinal(item); }

  ItemArcs<Item> arcs(Item item) const {
    ItemArcs<Item> arcs;
    for (const Arc& arc : source.getArcs(item)) arcs.emplace(arc.label, arc.target);
    return arcs;
  }
};

// The arcs that can be taken from `state` after any number of epsilon arcs.
template <typename Automaton>
std::vector<Arc> ClosureArcs(const Automaton& automaton, State state) {
  std::vector<Arc> arcs;
  for (const State reached : automaton.epsClosure(state)) {
    const std::span<const Arc> own = automaton.getArcs(reached);
    arcs.insert(arcs.end(), own.begin(), own.end());
  }
  return arcs;
}

struct Intersector {
  using Item = std::pair<State, State>;
  const NDFSA& a;
  const BinDFSA& b;
  bool wildcard;

  std::set<Item> starts() const {
    std::set<Item> items;
    // State 0 is where the stored automaton starts, as in FSAMultiStore::get.
    for (const State state : a.initials) items.emplace(state, 0);
    return items;
  }

  bool isFinal(Item item) const { return a.isFinal(item.first) && b.isFinal(item.second); }

  ItemArcs<Item> arcs(Item item) const {
    ItemArcs<Item> arcs;
    const std::vector<Arc> arcsOfB = ClosureArcs(b, item.second);
    for (const Arc& ofA : ClosureArcs(a, item.first)) {
      for (const Arc& ofB : arcsOfB) {
        const Item target{ofA.target, ofB.target};
        // A wildcard takes the label of the other side, so the strings of the product spell the
        // actual bytes and not the pattern.
        if (ofA.label == ofB.label || (wildcard && ofA.label == kWildcard)) {
          arcs.emplace(ofB.label, target);
        } else if (wildcard && ofB.label == kWildcard) {
          arcs.emplace(ofA.label, target);
        }
      }
    }
    return arcs;
  }
};

}  // namespace

NDFSA::NDFSA(std::string_view text) {
  // "ab" gives the states 0, 1 and 2 with 0 initial and 2 final. An empty text leaves one state
  // that is both.
  State last = addState();
  initials.insert(last);
  for (const char byte : text) {
    const State added = addState();
    addArc(last, {static_cast<uint8_t>(byte), added});
    last = added;
  }
  finals.insert(last);
}

State NDFSA::addState() {
  arcs_.emplace_back();
  return static_cast<State>(arcs_.size() - 1);
}

void NDFSA::addArc(State state, Arc arc) {
  std::vector<Arc>& arcs = arcs_.at(state);
  arcs.insert(std::ranges::upper_bound(arcs, arc), arc);
}

void concatenate(NDFSA& a, const NDFSA& b) {
  // The copy adds its own finals to `a`, so the old ones must be saved first.
  const std::set<State> formerFinals = a.finals;
  const auto firstCopy = static_cast<State>(a.stateCount());
  traverse(Copier{b}, a);
  if (formerFinals.empty()) return;

  // Copied states are numbered from firstCopy on, so this splits the ordered set into old and new
  // starts. For a TAB followed by a two-state `b`, firstCopy is 2: the arc 1 to 2 is added, 1
  // stops being final, 2 stops being initial, and the result runs from 0 to the copy's finals.
  const auto copiedStarts = a.initials.lower_bound(firstCopy);
  for (const State end : formerFinals) {
    std::for_each(copiedStarts, a.initials.end(), [&](State start) {
      a.addArc(end, {kEpsilon, start});
    });
    a.finals.erase(end);
  }
  a.initials.erase(copiedStarts, a.initials.end());
}

void intersect(NDFSA& a, const BinDFSA& b, bool wildcard) {
  // The visitor reads `a` by reference throughout, so the product is built apart and moved in at
  // the end.
  NDFSA product;
  traverse(Intersector{a, b, wildcard}, product);
  a = std::move(product);
}

}  // namespace zuv::fsa
