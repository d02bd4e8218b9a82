#include "tagger/fsa/bin_dfsa.h"

#include <algorithm>
#include <stdexcept>

#include "tagger/streams.h"

namespace zuv::fsa {
namespace {

struct StoredArc {
  uint8_t label;
  uint8_t padding[3];
  uint32_t target;
};

}  // namespace

std::optional<State> BinDFSA::next(State state, char label) const {
  const auto byte = static_cast<uint8_t>(label);
  const std::span<const Arc> arcs = getArcs(state);
  const auto arc = std::ranges::lower_bound(arcs, byte, {}, &Arc::label);
  if (arc == arcs.end() || arc->label != byte) return std::nullopt;
  return arc->target;
}

std::vector<State> BinDFSA::statesFromTheEnd() const {
  std::vector<uint32_t> incoming(states_.size());
  for (const Arc& arc : arcs_) ++incoming[arc.target];

  std::vector<State> order;
  for (State state = 0; state < states_.size(); ++state) {
    if (incoming[state] == 0) order.push_back(state);
  }
  for (size_t done = 0; done < order.size(); ++done) {
    for (const Arc& arc : getArcs(order[done])) {
      if (--incoming[arc.target] == 0) order.push_back(arc.target);
    }
  }
  std::ranges::reverse(order);
  return order;
}

State BinDFSA::addState() {
  states_.push_back(static_cast<uint32_t>(arcs_.size()));
  return static_cast<State>(states_.size() - 1);
}

void BinDFSA::addArc(State state, Arc arc) {
  if (state >= states_.size()) return;
  if (arcs_.size() == kFinal - 1) throw std::length_error("too many arcs");
  const auto first = arcs_.begin() + firstArc(state);
  arcs_.insert(std::lower_bound(first, first + getArcs(state).size(), arc), arc);
  for (uint32_t& later : std::span(states_).subspan(state + 1)) ++later;
}

void BinDFSA::replaceNewestState(State parent, State equivalent) {
  arcs_[firstArc(parent + 1) - 1].target = equivalent;
  arcs_.resize(firstArc(states_.size() - 1));
  states_.pop_back();
}

void BinDFSA::save(std::ostream& out) const {
  using metagger::WriteValue;
  const size_t stateBytes = states_.size() * sizeof(uint32_t);
  metagger::WriteEndPosition(out,
                             2 * sizeof(uint64_t) + stateBytes + arcs_.size() * sizeof(StoredArc));
  WriteValue<uint64_t>(out, states_.size());
  metagger::WriteRaw(out, states_.data(), stateBytes);
  WriteValue<uint64_t>(out, arcs_.size());
  for (const Arc& arc : arcs_) WriteValue(out, StoredArc{arc.label, {}, arc.target});
}

void BinDFSA::load(ByteReader& in) {
  const uint64_t end = in.u64();
  states_ = in.table<uint32_t>(in.u64()).copy();
  const auto stored = in.table<StoredArc>(in.u64());
  arcs_.clear();
  arcs_.reserve(stored.size());
  for (const StoredArc arc : stored) arcs_.push_back({arc.label, arc.target});
  if (!metagger::SeekEndPosition(in, end) || !in.require(isSound())) *this = {};
}

void BinDFSA::load(std::istream& in) {
  metagger::LoadFromStream(in, [this](ByteReader& reader) { load(reader); });
}

bool BinDFSA::isSound() const {
  if (states_.size() >= kFinal || arcs_.size() >= kFinal || firstArc(0) != 0) return false;
  for (size_t state = 0; state < states_.size(); ++state) {
    if (firstArc(state) > firstArc(state + 1)) return false;
  }
  return std::ranges::all_of(arcs_, [this](Arc arc) { return arc.target < states_.size(); }) &&
         statesFromTheEnd().size() == states_.size();
}

}  // namespace zuv::fsa
