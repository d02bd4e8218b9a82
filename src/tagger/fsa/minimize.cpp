// Builds the minimal automaton in one pass over sorted words. Once a word leaves the path of the
// one before it, the rest of that path can never change, and is merged with what is there already.
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "tagger/fsa/bin_dfsa.h"
#include "tagger/messages.h"

namespace zuv::fsa {
namespace {

constexpr size_t kWordsPerMessage = 1'000'000;

struct StateHash {
  const BinDFSA* automaton;

  size_t operator()(State state) const {
    constexpr uint64_t kGoldenRatio = 0x9E3779B9;
    uint64_t hash = kGoldenRatio + automaton->isFinal(state);
    const auto mix = [&](uint64_t value) {
      hash ^= value + kGoldenRatio + (hash << 6) + (hash >> 2);
    };
    for (const Arc& arc : automaton->getArcs(state)) {
      mix(arc.label);
      mix(arc.target);
    }
    return hash;
  }
};

struct StateEquiv {
  const BinDFSA* automaton;

  bool operator()(State a, State b) const {
    return automaton->isFinal(a) == automaton->isFinal(b) &&
           std::ranges::equal(automaton->getArcs(a), automaton->getArcs(b));
  }
};

// The settled states, no two of them equivalent.
using Register = std::unordered_set<State, StateHash, StateEquiv>;

// Settles the path of last arcs below `state`, from its end upwards. A state that gives way to an
// equivalent is always the newest: one that stays is new, so all above it on the path are new too.
void replace_or_register(BinDFSA& automaton, Register& settled, State state) {
  std::vector<State> path{state};
  while (!automaton.getArcs(path.back()).empty()) {
    path.push_back(automaton.getArcs(path.back()).back().target);
  }
  for (size_t child = path.size() - 1; child > 0; --child) {
    const auto [equivalent, isNew] = settled.insert(path[child]);
    if (!isNew) automaton.replaceNewestState(path[child - 1], *equivalent);
  }
}

void AddWord(BinDFSA& automaton, Register& settled, std::string_view word) {
  State state = 0;
  for (; !word.empty(); word.remove_prefix(1)) {
    const std::optional<State> next = automaton.next(state, word.front());
    if (!next) break;
    state = *next;
  }
  replace_or_register(automaton, settled, state);
  for (const char byte : word) {
    const State added = automaton.addState();
    automaton.addArc(state, {static_cast<uint8_t>(byte), added});
    state = added;
  }
  automaton.setFinal(state);
}

void LogProgress(size_t words) {
  if (words % kWordsPerMessage == 0) metagger::Log("[" + std::to_string(words) + "]");
}

}  // namespace

void minimize_incremental(BinDFSA& out, std::span<const std::string> words) {
  if (!std::ranges::is_sorted(words)) throw std::invalid_argument("the words are not sorted");
  metagger::Log("Building minimal finite state automaton");
  if (words.empty()) metagger::Report("No words on input!");

  BinDFSA automaton;
  const State start = automaton.addState();
  Register settled(100, StateHash{&automaton}, StateEquiv{&automaton});
  for (size_t i = 0; i < words.size(); ++i) {
    LogProgress(i);
    AddWord(automaton, settled, words[i]);
    LogProgress(i + 1);
  }
  replace_or_register(automaton, settled, start);
  out = std::move(automaton);
  metagger::Log("Done");
}

}  // namespace zuv::fsa
