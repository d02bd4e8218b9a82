/*
 * Stores and searches lines of key, TAB and value in one automaton. Building sorts the collected
 * lines before minimizing them, and both building and loading refuse an automaton in which listing
 * the values after a TAB could cost too much. A plain key is walked byte by byte and what follows
 * its TAB is listed; any other key becomes a small automaton that is intersected with the stored
 * one.
 */
#include "tagger/fsa/multi_store.h"

#include <algorithm>
#include <stdexcept>

#include "tagger/fsa/ndfsa.h"
#include "tagger/streams.h"

namespace zuv::fsa {
namespace {

constexpr char kSeparator = '\t';
constexpr size_t kLongestLine = 10'000;
// Arcs followed plus bytes returned. A word with hundreds of readings costs some ten thousand.
constexpr uint64_t kCostliestLookUp = 1 << 18;
constexpr std::string_view kFileKind = "FSAMultiStore";

// Sixty states in a row with two arcs each spell 2^60 values. No lexicon does that, but a damaged
// one may, and listing them would never end.
bool LookUpsAreBounded(const BinDFSA& automaton) {
  struct Below {
    uint64_t strings = 0;
    uint64_t cost = 0;
  };
  std::vector<Below> below(automaton.stateCount());
  // Targets must come before the states that point to them, because below[arc.target] is read as
  // finished. Capping at each state keeps the sums from overflowing. A value of two bytes costs 4:
  // its last arc gives 1 + 1 + 0 = 2, the one before it 1 + 1 + 2.
  for (const State state : automaton.statesFromTheEnd()) {
    Below sum{.strings = automaton.isFinal(state)};
    for (const Arc& arc : automaton.getArcs(state)) {
      const Below& child = below[arc.target];
      // Only the cost after a TAB matters, since a plain look-up lists nothing before it. Costs
      // are capped, so equality means too much.
      if (arc.label == kSeparator && child.cost == kCostliestLookUp) return false;
      sum.strings += child.strings;
      sum.cost += 1 + child.strings + child.cost;
    }
    below[state] = {std::min(sum.strings, kCostliestLookUp), std::min(sum.cost, kCostliestLookUp)};
  }
  return true;
}

// Accepts a TAB and one or more bytes.
NDFSA buildSearchSuffix() {
  NDFSA anyBytes(std::string(1, static_cast<char>(kWildcard)));
  // The epsilon arc from the end back to the start lets the one wildcard repeat, giving one or
  // more bytes but not none.
  anyBytes.addArc(*anyBytes.finals.begin(), {kEpsilon, *anyBytes.initials.begin()});
  NDFSA suffix(std::string(1, kSeparator));
  concatenate(suffix, anyBytes);
  return suffix;
}

}  // namespace

bool IsPlainKey(std::string_view key) {
  return std::ranges::none_of(key, [](uint8_t byte) {
    return byte == kSeparator || byte == kWildcard || byte == kEpsilon;
  });
}

void FSAMultiStore::Builder::add(std::string_view key, std::string_view value) {
  addSeparatedLine(std::string(key).append(1, kSeparator).append(value));
}

std::unique_ptr<FSAMultiStore> FSAMultiStore::Builder::build() {
  std::ranges::sort(lines_);
  auto store = std::make_unique<FSAMultiStore>();
  minimize_incremental(store->automaton_, lines_);
  if (!LookUpsAreBounded(store->automaton_)) throw std::length_error("too many values for one key");
  return store;
}

std::vector<std::string> FSAMultiStore::get(std::string_view key) const {
  // A key of 9,999 bytes passes and leaves 10,000 - 9,999 - 1 = 0 bytes for the value, so the
  // subtraction below cannot wrap around.
  if (key.size() >= kLongestLine) return {};
  if (!IsPlainKey(key)) return query(key);

  std::optional<State> state = 0;
  // The extra step at i == key.size() takes the TAB, so a key that merely begins a longer one
  // finds nothing.
  for (size_t i = 0; state && i <= key.size(); ++i) {
    state = automaton_.next(*state, i < key.size() ? key[i] : kSeparator);
  }
  std::vector<std::string> values;
  if (!state) return values;
  ForEachString(automaton_, *state, kLongestLine - key.size() - 1, [&](const std::string& value) {
    if (!value.empty()) values.push_back(value);
  });
  return values;
}

// The general form of a look-up, for keys that one walk cannot follow.
std::vector<std::string> FSAMultiStore::query(std::string_view key) const {
  NDFSA lines(key);
  concatenate(lines, buildSearchSuffix());
  intersect(lines, automaton_, true);

  const std::string prefix = std::string(key) + kSeparator;
  std::vector<std::string> values;
  const auto collect = [&](const std::string& line) {
    // A key with a TAB in it is still a literal prefix: "a TAB b" turns the line "a TAB b TAB c"
    // into "c".
    values.push_back(line.substr(line.starts_with(prefix) ? prefix.size() : 0));
  };
  language(lines, collect, kLongestLine);
  return values;
}

void FSAMultiStore::save(const std::string& fileName) const {
  metagger::SaveToFile(fileName, kFileKind, [this](std::ostream& out) { save(out); });
}

void FSAMultiStore::load(ByteReader& in) {
  automaton_.load(in);
  if (!in.require(LookUpsAreBounded(automaton_))) automaton_ = {};
}

void FSAMultiStore::load(std::istream& in) {
  metagger::LoadFromStream(in, [this](ByteReader& reader) { load(reader); });
}

void FSAMultiStore::load(const std::string& fileName) {
  metagger::LoadFromFile(fileName, kFileKind, [this](ByteReader& in) { load(in); });
}

}  // namespace zuv::fsa
