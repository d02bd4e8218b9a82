/*
 * Builds a byte automaton from ordered rules and writes it as one image. Builder makes nodes for
 * pairs of a state and its pending bytes, sharing them where the bytes' values do not matter, and
 * works through nodes_ as a queue that Connect keeps extending. For a node, MovesOf tries the
 * possible next bytes, and MoveOf runs the rules on each to find the output and the next node.
 * WriteImage then flattens the nodes into fixed-size cells, followed by the literals.
 */
#include "voicekit/text/automaton_builder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>

#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr size_t kLongestEcho = 6;
// A move fills one cell, and a node's three list heads of 8 bytes each fill two.
constexpr size_t kCellSize = 12;
constexpr size_t kMostHops = 1000;

using Rules = std::vector<const AutomatonRule*>;

// The transition for a run of bytes. It emits either the last `echo` input bytes or `literal`.
struct ByteMove {
  uint8_t low, high;
  // Counts only if `literal` is empty; 0 then emits nothing.
  uint32_t echo;
  std::string literal;
  size_t next;

  bool operator==(const ByteMove&) const = default;
};

struct CountMove {
  Interval remaining;
  size_t next;
};

struct Node {
  size_t state = 0;
  std::string pending;  // read, but not yet claimed by a rule
  Rules live;           // the state's rules that agree with it
  bool exact = true;    // false if other bytes with the same live rules lead here too
  std::vector<CountMove> countMoves;
  std::vector<ByteMove> byteMoves;
};

// Compares only the positions both have, so a rule that is not yet fully read agrees if its
// beginning does.
bool Agrees(const AutomatonRule& rule, std::string_view bytes) {
  for (size_t i = 0; i < std::min(bytes.size(), rule.input.size()); ++i) {
    if (!rule.input[i][static_cast<uint8_t>(bytes[i])]) return false;
  }
  return true;
}

// Here `remaining` includes the pending bytes.
bool Fits(const AutomatonRule& rule, size_t remaining) {
  return rule.remaining.Holds(remaining) && rule.input.size() <= remaining;
}

class Builder {
 public:
  explicit Builder(const std::vector<AutomatonState>& states) : rules_(states.size()) {
    for (size_t state = 0; state < states.size(); ++state) {
      for (const AutomatonRule& rule : states[state].rules) {
        rules_[state].push_back(&rule);
        const auto [low, high] = rule.remaining;
        // For rules on exactly 2 bytes and on 5 or more, with inputs of at most 3, the horizon is
        // max(3, 6) + 3 = 9. The longest input is added because the count shrinks while MoveOf
        // applies rules.
        horizon_ = std::max(horizon_, (high == Interval::kOpen ? low : high) + 1);
        longestInput_ = std::max(longestInput_, rule.input.size());
      }
      // With nothing pending a node is exact and not shared, so state i becomes node i. The rules
      // are kept as pointers, so `states` must outlive the builder.
      NodeFor(state, "");
    }
    horizon_ += longestInput_;
  }

  std::vector<Node> Build() && {
    // Goes by index because Connect appends to nodes_. Nodes without live rules are ends, or were
    // given their moves by Connect.
    for (size_t index = 0; index < nodes_.size(); ++index) {
      if (!nodes_[index].live.empty()) Connect(index);
    }
    return std::move(nodes_);
  }

 private:
  size_t NodeFor(size_t state, const std::string& pending) {
    const auto [known, isNew] = byBytes_.try_emplace({state, pending});
    if (!isNew) return known->second;

    Node node{state, pending, {}, pending.empty(), {}, {}};
    for (const AutomatonRule* rule : rules_[state]) {
      // At least one more byte is to come, so a rule that allows no more than the pending ones can
      // no longer apply.
      if (rule->remaining.high <= pending.size() || !Agrees(*rule, pending)) continue;
      node.live.push_back(rule);
      // The values of the pending bytes matter if a rule copies them, or if one is already
      // complete and may leave some to later rules. Otherwise their number and the live rules say
      // everything, and the node can be shared.
      node.exact |= rule->input.size() <= pending.size() ||
                    std::ranges::count(rule->output, std::optional<std::string>());
    }
    size_t index = nodes_.size();
    if (!node.exact) index = byRules_.try_emplace({pending.size(), node.live}, index).first->second;
    if (index == nodes_.size()) Add(std::move(node));
    return known->second = index;
  }

  size_t Add(Node node) {
    // A move stores its target in 16 bits.
    if (nodes_.size() > UINT16_MAX) throw std::runtime_error("the automaton has too many states");
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
  }

  // The node itself has the moves for long texts, and hands shorter ones to further nodes.
  void Connect(size_t index) {
    // A copy, since MovesOf can grow nodes_ and so move its elements.
    const Node node = nodes_[index];
    const std::vector<ByteMove> usual = MovesOf(node, horizon_);
    std::vector<CountMove> countMoves;
    std::vector<ByteMove> previous = usual;
    for (size_t remaining = 1; remaining < horizon_; ++remaining) {
      std::vector<ByteMove> moves = MovesOf(node, remaining);
      // Neighbouring counts with equal moves share a node: if 1 and 2 remaining bytes act alike
      // but not as usual, one count move covers 1 to 2.
      if (moves != usual && moves == previous) {
        countMoves.back().remaining.high = remaining;
      } else if (moves != usual) {
        countMoves.push_back({{remaining, remaining}, Add({})});
        nodes_.back().byteMoves = moves;
      }
      previous = std::move(moves);
    }
    nodes_[index].countMoves = std::move(countMoves);
    nodes_[index].byteMoves = usual;
  }

  std::vector<ByteMove> MovesOf(const Node& node, size_t remaining) {
    const size_t depth = node.pending.size();
    Rules rules;
    std::bitset<256> possible;
    for (const AutomatonRule* rule : node.live) {
      if (!Fits(*rule, remaining + depth)) continue;
      rules.push_back(rule);
      // A rule that is already complete puts no limit on the next byte.
      possible |= rule->input.size() > depth ? rule->input[depth] : ~std::bitset<256>();
    }
    std::vector<ByteMove> moves;
    for (size_t byte = 0; !rules.empty() && byte < possible.size(); ++byte) {
      const auto move =
          possible[byte] ? MoveOf(node, rules, byte, remaining + depth) : std::nullopt;
      if (!move) continue;
      const auto effect = [](const ByteMove& m) { return std::tie(m.echo, m.literal, m.next); };
      // Neighbouring bytes with the same effect become one range. Copying "0" to "9" is a single
      // move thanks to the echo, where literals would need ten.
      if (!moves.empty() && moves.back().high + 1u == byte &&
          effect(moves.back()) == effect(*move)) {
        moves.back().high = move->high;
      } else {
        moves.push_back(*move);
      }
    }
    return moves;
  }

  // Applies rules to the pending bytes and `byte` until they are used up or a rule needs more.
  std::optional<ByteMove> MoveOf(const Node& node, const Rules& first, uint8_t byte,
                                 size_t remaining) {
    const std::string read = node.pending + static_cast<char>(byte);
    std::string_view open = read;
    std::string out;
    size_t state = node.state;
    const Rules* rules = &first;
    for (size_t hops = 0; !open.empty() && !rules->empty(); ++hops) {
      if (hops == kMostHops) throw std::runtime_error("rules that read nothing form a loop");
      // The first rule that can still hold decides, even if it is not fully read. The break below
      // then waits for more bytes, so a later, shorter rule cannot overtake it.
      const auto found = std::ranges::find_if(*rules, [&](const AutomatonRule* rule) {
        return Fits(*rule, remaining) && Agrees(*rule, open);
      });
      if (found == rules->end()) return std::nullopt;
      const size_t size = (*found)->input.size();
      if (size > open.size()) break;
      for (const auto& piece : (*found)->output) out += piece ? *piece : open.substr(0, size);
      open.remove_prefix(size);
      remaining -= size;
      state = (*found)->next;
      rules = &rules_[state];
    }
    // A state without rules ends the walk, so bytes left over are dropped there.
    const size_t next = NodeFor(state, std::string(rules->empty() ? "" : open));
    // In an exact node, pending "a" and byte "b" with output "ab" become an echo of 2. A shared
    // node stands for differing pending bytes, so there only the byte just read can be echoed.
    if (out.size() <= (node.exact ? kLongestEcho : 1) && read.ends_with(out)) {
      return ByteMove{byte, byte, static_cast<uint32_t>(out.size()), "", next};
    }
    if (out.size() > UINT8_MAX) throw std::runtime_error("an output is too long: " + out);
    return ByteMove{byte, byte, 0, out, next};
  }

  std::vector<Rules> rules_;
  size_t longestInput_ = 0;
  size_t horizon_ = 1;  // no rule tells this many remaining bytes from more
  std::vector<Node> nodes_;
  std::map<std::pair<size_t, std::string>, size_t> byBytes_;
  std::map<std::pair<size_t, Rules>, size_t> byRules_;
};

Bytes WriteImage(const std::vector<Node>& nodes) {
  // List positions count cells, and literal offsets count bytes, both from just behind the leading
  // node count. With 3 nodes and 5 moves there are 11 cells, so the first literal is at 132.
  size_t cellCount = 2 * nodes.size();
  for (const Node& node : nodes) cellCount += node.countMoves.size() + node.byteMoves.size();

  ByteWriter states, moves, literals;
  std::map<std::string, uint32_t> offsets;
  const auto actionOf = [&](const ByteMove& move) {
    if (move.literal.empty()) return move.echo;
    const auto [at, isNew] =
        offsets.try_emplace(move.literal, cellCount * kCellSize + literals.size());
    if (isNew) literals.text(move.literal);
    return at->second;
  };
  const auto beginList = [&](size_t count) {
    states.u32(count).u32(2 * nodes.size() + moves.size() / kCellSize);
  };
  for (const Node& node : nodes) {
    beginList(node.countMoves.size());
    for (const auto& [remaining, next] : node.countMoves) {
      moves.u32(0).u16(remaining.low).u16(remaining.high).u16(next).u8(0).u8(0);
    }
    // Single bytes come before ranges, each as a list of its own; both keep the rising order of
    // byteMoves.
    for (const bool ranges : {false, true}) {
      const auto belongs = [=](const ByteMove& move) { return (move.low < move.high) == ranges; };
      beginList(std::ranges::count_if(node.byteMoves, belongs));
      for (const ByteMove& move : node.byteMoves) {
        if (!belongs(move)) continue;
        moves.u32(actionOf(move)).u16(move.next).u8(move.literal.size()).u8(move.low);
        moves.u8(ranges ? move.high : 0).zeros(3);
      }
    }
  }
  return ByteWriter()
      .u32(nodes.size())
      .bytes(states.data())
      .bytes(moves.data())
      .bytes(literals.data())
      .take();
}

}  // namespace

Bytes BuildAutomaton(const std::vector<AutomatonState>& states) {
  return WriteImage(Builder(states).Build());
}

}  // namespace zuv::voicekit
