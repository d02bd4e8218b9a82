#include "parametric/model/substring_scanner.h"

#include <algorithm>
#include <map>

namespace zuv {
namespace {

// The trie as it is built, before its states are laid out breadth first.
struct Draft {
  std::vector<std::map<uint8_t, uint32_t>> children{1};
  std::vector<std::vector<uint32_t>> pieces{1};

  void Add(std::string_view text, uint32_t id) {
    uint32_t state = 0;
    for (const char c : text) {
      const auto [child, added] = children[state].try_emplace(
          static_cast<uint8_t>(c), static_cast<uint32_t>(children.size()));
      if (added) {
        children.emplace_back();
        pieces.emplace_back();
      }
      state = child->second;
    }
    pieces[state].push_back(id);
  }
};

}  // namespace

void SubstringScanner::Build(const std::vector<std::pair<std::string_view, uint32_t>>& pieces) {
  Draft draft;
  for (const auto& [text, id] : pieces) draft.Add(text, id);

  // Breadth first, so that a state's failure is always laid out before it.
  std::vector<uint32_t> order{0}, placeOf(draft.children.size());
  for (size_t i = 0; i < order.size(); ++i) {
    for (const auto& [byte, child] : draft.children[order[i]]) {
      placeOf[child] = static_cast<uint32_t>(order.size());
      order.push_back(child);
    }
  }
  states_.assign(order.size(), {});
  edges_.clear();
  outputs_.clear();
  for (uint32_t place = 0; place < order.size(); ++place) {
    State& state = states_[place];
    state.firstEdge = static_cast<uint32_t>(edges_.size());
    for (const auto& [byte, child] : draft.children[order[place]]) {
      edges_.push_back({byte, placeOf[child]});
    }
    state.edgeCount = static_cast<uint32_t>(edges_.size()) - state.firstEdge;
    const std::vector<uint32_t>& ending = draft.pieces[order[place]];
    if (!ending.empty()) {
      state.firstOutput = static_cast<uint32_t>(outputs_.size());
      state.outputCount = static_cast<uint32_t>(ending.size());
      outputs_.insert(outputs_.end(), ending.begin(), ending.end());
    }
  }

  for (uint32_t place = 0; place < states_.size(); ++place) {
    const State& parent = states_[place];
    for (uint32_t e = parent.firstEdge; e < parent.firstEdge + parent.edgeCount; ++e) {
      const auto [byte, child] = edges_[e];
      uint32_t failure = kRoot;
      if (place != kRoot) {
        uint32_t back = parent.failure;
        while (Child(back, byte) == kNone && back != kRoot) back = states_[back].failure;
        failure = Child(back, byte) == kNone ? kRoot : Child(back, byte);
      }
      states_[child].failure = failure;
      // The root's pieces (the empty text) are reported once, before the scan.
      states_[child].nextWithOutput =
          failure == kRoot ? kNone
                           : (HasPieces(failure) ? failure : states_[failure].nextWithOutput);
    }
  }
}

uint32_t SubstringScanner::Child(uint32_t state, uint8_t byte) const {
  const Edge* first = edges_.data() + states_[state].firstEdge;
  const Edge* last = first + states_[state].edgeCount;
  const Edge* found = std::lower_bound(first, last, byte,
                                       [](const Edge& edge, uint8_t b) { return edge.byte < b; });
  return found != last && found->byte == byte ? found->target : kNone;
}

uint32_t SubstringScanner::Next(uint32_t state, uint8_t byte) const {
  for (;;) {
    const uint32_t child = Child(state, byte);
    if (child != kNone) return child;
    if (state == kRoot) return kRoot;
    state = states_[state].failure;
  }
}

}  // namespace zuv
