/*
 * Turns rule statements into the numbered states and rules that BuildAutomaton takes. ReadRule
 * parses the input side into readings, one for each combination of table entries, and then reads
 * the output side once per reading, since the values differ. A state comes into being when it is
 * first named, and the naming statement is kept so that Build can report a state that never got
 * rules. Rules stay in source order, which decides between those that both match.
 */
#include "voicekit/text/automaton_source.h"

#include "frontend/text/byte_lexer.h"
#include "utilities/ascii.h"

namespace zuv::voicekit {
namespace {

// The builder works out moves for every count up to its horizon, so this bounds that work. It also
// keeps counts within the 16 bits of a count move.
constexpr uint64_t kHighestCount = 1000;

std::bitset<256> SetOf(std::string_view bytes) {
  std::bitset<256> set;
  // As uint8_t, bytes from 128 up give valid indexes and not negative ones.
  for (const uint8_t byte : bytes) set.set(byte);
  return set;
}

std::vector<std::bitset<256>> InputOf(const Spelling& spelling) {
  std::vector<std::bitset<256>> input;
  for (const char byte : spelling.text) {
    input.push_back(SetOf(spelling.anyCase ? std::string{AsciiLower(byte), AsciiUpper(byte)}
                                           : std::string{byte}));
  }
  return input;
}

// Each listed range later becomes a rule of its own. For an open range it is the low bound that is
// checked.
std::vector<Interval> ReadCounts(Statement& in) {
  if (!in.Take("@")) return {Interval{}};
  std::vector<Interval> counts;
  do {
    const auto [low, high] = counts.emplace_back(in.Range());
    if ((high == Interval::kOpen ? low : high) > kHighestCount) in.Fail("the count is too large");
  } while (in.Take(","));
  return counts;
}

void AppendBigEndian(std::string& out, uint32_t value, int size) {
  while (size--) out += static_cast<char>(value >> 8 * size);
}

}  // namespace

uint16_t AutomatonSource::State(const std::string& name, const Statement& user) {
  const auto [known, isNew] = numbers_.try_emplace(name, states_.size());
  if (!isNew) return known->second;
  firstUsers_.emplace(name, user);
  AutomatonState& state = states_.emplace_back();
  // Looked up only when the name first appears, so a map must be declared before that. The count
  // equals the key's length: a key is rewritten only when it is all that is left of the text.
  if (const WordTable* map = vocabulary_.FindTable(name)) {
    for (const auto& [key, value] : *map) {
      state.rules.push_back(
          {{key.text.size(), key.text.size()}, InputOf(key), {value}, known->second});
    }
  }
  return known->second;
}

// Records no first user, so Build accepts the state without rules. It must come before any other
// use of the name, which would otherwise keep its earlier number.
void AutomatonSource::AddEndState(const std::string& name) {
  numbers_.emplace(name, states_.size());
  states_.emplace_back();
}

void AutomatonSource::ReadRule(Statement& in) {
  const uint16_t state = State(in.Name(), in);
  if (isLexer_ && in.At("@")) in.Fail("a lexer cannot count the remaining bytes");
  const std::vector<Interval> counts = ReadCounts(in);

  // One empty reading, which each item multiplies: a table of 3 entries and one of 4 give 12
  // readings, hence 12 rules per count.
  std::vector<Reading> readings(1);
  while (!in.Take("->")) {
    const std::vector<Reading> choices = ReadInputItem(in);
    std::vector<Reading> longer;
    for (const Reading& start : readings) {
      for (const auto& [input, values] : choices) {
        Reading& joined = longer.emplace_back(start);
        joined.input.insert(joined.input.end(), input.begin(), input.end());
        joined.values.insert(joined.values.end(), values.begin(), values.end());
      }
    }
    readings = std::move(longer);
  }

  const size_t output = in.position();
  for (const Reading& reading : readings) {
    in.Seek(output);
    // Without "=>" the rule stays in its own state.
    AutomatonRule rule{{}, reading.input, {}, state};
    isLexer_ ? ReadLexerOutput(in, reading, rule) : ReadOutput(in, reading, rule);
    if (in.Take("=>")) rule.next = State(in.Name(), in);
    in.ExpectEnd();
    for (const Interval& count : counts) {
      rule.remaining = count;
      // Indexed afresh, since State may have grown states_.
      states_[state].rules.push_back(rule);
    }
  }
}

std::vector<AutomatonSource::Reading> AutomatonSource::ReadInputItem(Statement& in) const {
  if (const auto spelling = in.TakeQuoted()) return {{InputOf(*spelling), {}}};
  if (const auto bytes = in.TakeByteClass()) return {{{SetOf(*bytes)}, {}}};
  if (in.TakeKeyword("any")) return {{{~std::bitset<256>()}, {}}};
  const std::string name = in.Name();
  const WordTable* table = vocabulary_.FindTable(name);
  if (!table) in.Fail("there is no set or map " + name);
  // Only tables bring values, so `$1` is the value of the first table in the input, not of its
  // first item.
  std::vector<Reading> readings;
  for (const auto& [key, value] : *table) readings.push_back({InputOf(key), {value}});
  return readings;
}

void AutomatonSource::ReadOutput(Statement& in, const Reading& reading, AutomatonRule& rule) const {
  while (!in.AtEnd() && !in.At("=>")) {
    if (in.TakeKeyword("copy")) {
      rule.output.emplace_back();
    } else if (const auto literal = in.TakeQuoted()) {
      rule.output.emplace_back(literal->text);
    } else {
      in.Expect("$");
      const uint64_t number = in.Number(reading.values.size());
      if (number == 0) in.Fail("values count from $1");
      rule.output.emplace_back(reading.values[number - 1]);
    }
  }
}

// Every transition of a lexer says what happens to the token, so none can wait for a further byte.
void AutomatonSource::ReadLexerOutput(Statement& in, const Reading& reading,
                                      AutomatonRule& rule) const {
  if (reading.input.size() != 1) in.Fail("a lexer rule reads one byte");
  const bool opens = in.TakeKeyword("new");
  const uint16_t type = opens || in.TakeKeyword("as") ? vocabulary_.ReadType(in) : 0;
  const bool copies = in.TakeKeyword("copy");
  const auto literal = copies ? std::nullopt : in.TakeQuoted();

  // Seven bytes come before any literal: flag, type and action. `new` with type 5 and `copy` gives
  // 01 00 05 00 00 00 01.
  std::string record(1, opens);
  AppendBigEndian(record, type, 2);
  AppendBigEndian(record, literal ? LexerOutput::kLiteral : copies, 4);
  rule.output = {literal ? record + literal->text : record};
}

Bytes AutomatonSource::Build() const {
  for (const auto& [name, user] : firstUsers_) {
    if (states_[numbers_.at(name)].rules.empty()) user.Fail("there is no state or map " + name);
  }
  return BuildAutomaton(states_);
}

}  // namespace zuv::voicekit
