/*
 * Finds dates in text and writes "tahun" in place of one of their groups, using a small
 * backtracking regular expression engine. A pattern is split into symbols, parsed into a tree of
 * nodes and emitted as a program, which Run executes against the text. Rewriter keeps the groups
 * of the latest search with the checks and replacements made on them, and TN::execute repeats the
 * search along the input. A regex reuses its working tables from search to search, so one object
 * can't serve two searches at the same time.
 */
#include "languages/malay/rewrite_machine.h"

#include <algorithm>

#include "languages/common/phrase_break_trees.h"

namespace zuv::tn_Malay {

// Children are indices into the parser's vector and not pointers, because the vector may move as
// it grows.
struct regex::Node {
  enum Kind : uint8_t { Char, Concat, Alt, Star, Plus, Quest, Group } kind;
  int left = -1;  // the only child of a repetition or group; -1 for none
  int right = -1;
  ByteTest test{};
  size_t group = 0;
  bool greedy = true;
};

namespace {

// A pattern position: a byte, or an operator or class that a bare or escaped byte stands for.
struct Symbol {
  char byte;
  bool special;
};

constexpr std::string_view kOperators = "()?*+|.[]";

// An escape takes away an operator's meaning and gives "d" and "s" theirs: "\." is the plain byte
// ".", while "\d" is the digit class. A backslash at the very end stands for itself. Reading stops
// at kLongestPattern symbols.
std::vector<Symbol> ReadSymbols(std::string_view pattern) {
  std::vector<Symbol> symbols;
  for (size_t at = 0; at < pattern.size() && symbols.size() < regex::kLongestPattern; ++at) {
    const char c = pattern[at];
    if (c == '\\' && at + 1 < pattern.size()) {
      const char escaped = pattern[++at];
      symbols.push_back({escaped, escaped == 'd' || escaped == 's'});
    } else {
      symbols.push_back({c, kOperators.find(c) != std::string_view::npos});
    }
  }
  return symbols;
}

}  // namespace

// Recursive descent over a trusted pattern; the nesting of its groups bounds the depth.
class regex::Parser {
 public:
  Parser(std::vector<Symbol> symbols, std::vector<std::bitset<256>>& classes)
      : symbols_(std::move(symbols)), classes_(classes) {}

  std::vector<Node> nodes;
  size_t groups = 1;  // group 0 is the whole match

  int Alternatives() {
    const int left = Sequence();
    if (!Is('|')) return left;
    ++at_;
    // The recursion is on the right, so "a|b|c" becomes a, or else (b or else c), and the leftmost
    // alternative is tried first.
    return Add({.kind = Node::Alt, .left = left, .right = Alternatives()});
  }

  bool done() const { return at_ >= symbols_.size(); }

 private:
  bool Is(char op) const { return !done() && symbols_[at_].special && symbols_[at_].byte == op; }

  int Add(Node node) {
    nodes.push_back(node);
    return static_cast<int>(nodes.size() - 1);
  }

  // Gives -1 for an empty sequence, which Emit turns into no instructions. A ")" ends the sequence
  // only inside a group; outside one it goes to Atom as an ordinary byte.
  int Sequence() {
    int sequence = -1;
    while (!done() && !Is('|') && !(Is(')') && depth_ > 0)) {
      const int next = Repetition();
      sequence = sequence < 0 ? next : Add({.kind = Node::Concat, .left = sequence, .right = next});
    }
    return sequence;
  }

  int Repetition() {
    int atom = Atom();
    // Each operator wraps what came before it, so "a+?" is an optional "a+" and not a lazy one.
    for (;;) {
      if (Is('?')) {
        atom = Add({.kind = Node::Quest, .left = atom});
      } else if (Is('*')) {
        atom = Add({.kind = Node::Star, .left = atom});
      } else if (Is('+')) {
        atom = Add({.kind = Node::Plus, .left = atom});
      } else {
        return atom;
      }
      ++at_;
    }
  }

  int Atom() {
    // Reads without a bounds check, so callers must make sure that a symbol is left; Sequence does
    // so before each repetition.
    const Symbol symbol = symbols_[at_++];
    if (!symbol.special) return Add({.kind = Node::Char, .test = {.byte = symbol.byte}});
    switch (symbol.byte) {
      case '(': {
        // The number is taken before the inside is parsed, so groups count by their opening
        // parentheses: in "(a(b))" the outer is 1 and the inner 2. AppendRewritten relies on this
        // order.
        const size_t group = groups++;
        ++depth_;
        const int inside = Is(')') ? -1 : Alternatives();
        --depth_;
        if (Is(')')) ++at_;
        return Add({.kind = Node::Group, .left = inside, .group = group});
      }
      case '[':
        return Add({.kind = Node::Char, .test = {.kind = ByteTest::Class, .classIndex = Class()}});
      case '.':
        return Add({.kind = Node::Char, .test = {.kind = ByteTest::Any}});
      case 'd':
        return Add({.kind = Node::Char, .test = {.kind = ByteTest::Digit}});
      case 's':
        return Add({.kind = Node::Char, .test = {.kind = ByteTest::Blank}});
      default:  // an operator without its atom, or a stray ")", stands for itself
        return Add({.kind = Node::Char, .test = {.byte = symbol.byte}});
    }
  }

  // "[a-c_]": single bytes and ranges, up to "]".
  uint32_t Class() {
    std::bitset<256> members;
    while (!done() && !Is(']')) {
      const auto low = static_cast<unsigned char>(symbols_[at_++].byte);
      // A "-" makes a range only if a member follows it, so "[a-]" holds "a" and "-". Only the
      // symbols' bytes count here: "\d" in brackets adds the letter d, and "^" is a member like
      // any other.
      const bool range = at_ + 1 < symbols_.size() && symbols_[at_].byte == '-' &&
                         !(symbols_[at_ + 1].special && symbols_[at_ + 1].byte == ']');
      const auto high = range ? static_cast<unsigned char>(symbols_[at_ + 1].byte) : low;
      if (range) at_ += 2;
      // The counter is wider than a byte, so a range up to 0xFF comes to an end. A range with its
      // ends reversed adds nothing.
      for (unsigned byte = low; byte <= high; ++byte) members.set(byte);
    }
    if (!done()) ++at_;
    classes_.push_back(members);
    return static_cast<uint32_t>(classes_.size() - 1);
  }

  std::vector<Symbol> symbols_;
  std::vector<std::bitset<256>>& classes_;
  size_t at_ = 0;
  int depth_ = 0;  // of open groups
};

regex::regex(std::string_view pattern) {
  Parser parser(ReadSymbols(pattern), classes_);
  const int root = parser.Alternatives();
  std::vector<Node>& nodes = parser.nodes;
  // Puts a lazy "any byte" loop before group 0, which lets a match start anywhere and prefers the
  // earliest start. With 5 parsed nodes, group 0 is node 5, the skipped byte 6, its star 7 and the
  // whole 8, which is the node emitted.
  const int match = static_cast<int>(nodes.size());
  nodes.push_back({.kind = Node::Group, .left = root, .group = 0});
  const int skip = static_cast<int>(nodes.size());
  nodes.push_back({.kind = Node::Char, .test = {.kind = ByteTest::Any}});
  nodes.push_back({.kind = Node::Star, .left = skip, .greedy = false});
  nodes.push_back({.kind = Node::Concat, .left = skip + 1, .right = match});
  groups_ = parser.groups;
  Emit(nodes, static_cast<int>(nodes.size() - 1));
  program_.push_back({.op = Instruction::Match});
}

// Emits a node's instructions and gives the index of its first one.
uint32_t regex::Emit(const std::vector<Node>& nodes, int index) {
  const auto next = [this] { return static_cast<uint32_t>(program_.size()); };
  const uint32_t start = next();
  // An empty node emits nothing, and its start is simply the next instruction's index.
  if (index < 0) return start;
  const Node& node = nodes[index];
  switch (node.kind) {
    case Node::Char:
      program_.push_back({.op = Instruction::Char, .first = start + 1, .test = node.test});
      break;
    case Node::Concat:
      Emit(nodes, node.left);
      Emit(nodes, node.right);
      break;
    case Node::Alt: {
      // "a|b" at index 0 becomes: 0 split to 1 or 3, 1 byte a, 2 jump to 4, 3 byte b. The targets
      // are filled in once the lengths of the branches are known.
      program_.push_back({.op = Instruction::Split, .first = start + 1});
      Emit(nodes, node.left);
      const uint32_t jump = next();
      program_.push_back({.op = Instruction::Jump});
      // The right side of an assignment is evaluated first, so program_[start] is looked up after
      // Emit may have moved the vector.
      program_[start].second = Emit(nodes, node.right);
      program_[jump].first = next();
      break;
    }
    case Node::Star: {
      program_.push_back({.op = Instruction::Split});
      const uint32_t body = Emit(nodes, node.left);
      program_.push_back({.op = Instruction::Jump, .first = start});
      // Run tries `first` before `second`, so greediness is just the order of the two: a greedy
      // star enters its body first, a lazy one leaves first.
      program_[start].first = node.greedy ? body : next();
      program_[start].second = node.greedy ? next() : body;
      break;
    }
    case Node::Plus:
      Emit(nodes, node.left);
      program_.push_back({.op = Instruction::Split, .first = start});
      // Set after the push, so that next() already counts the split; inside the initializer it
      // would point at the split itself.
      program_.back().second = next();
      break;
    case Node::Quest:
      program_.push_back({.op = Instruction::Split, .first = start + 1});
      Emit(nodes, node.left);
      program_[start].second = next();
      break;
    case Node::Group:
      // In a Save, `second` is not a target but a slot: 2n holds where group n begins and 2n + 1
      // where it ends.
      program_.push_back({.op = Instruction::Save,
                          .first = start + 1,
                          .second = static_cast<uint32_t>(2 * node.group)});
      Emit(nodes, node.left);
      program_.push_back({.op = Instruction::Save,
                          .first = next() + 1,
                          .second = static_cast<uint32_t>(2 * node.group + 1)});
      break;
  }
  return start;
}

bool regex::Accepts(const ByteTest& test, std::string_view text, size_t at) const {
  // No test accepts the end of the text or a zero byte, not even "."; the skipping loop can't pass
  // a zero byte either, so a search doesn't look beyond one.
  if (at >= text.size() || text[at] == '\0') return false;
  const char c = text[at];
  switch (test.kind) {
    case ByteTest::Byte:
      return c == test.byte;
    case ByteTest::Any:
      return true;
    case ByteTest::Digit:
      return c >= '0' && c <= '9';
    case ByteTest::Blank:
      return c == ' ' || c == '\t';
    case ByteTest::Class:
      // Without the cast, a byte above 0x7F could be negative as a char and give a huge index.
      return classes_[test.classIndex].test(static_cast<unsigned char>(c));
  }
  return false;
}

// Backtracking in the order of the alternatives, with a stack in place of recursion. Whether an
// instruction can succeed at a place does not depend on the groups, so each pair is tried once:
// the work is bounded by the program's length times the text's. The table of pairs is all false
// between searches, and each search clears only the places it reached, so that a text with many
// matches costs no more.
bool regex::Search(std::string_view text, size_t from,
                   std::vector<std::optional<GroupExtent>>& groups) {
  groups.assign(groups_, std::nullopt);
  if (from > text.size()) return false;
  const size_t width = program_.size();
  // One row for each place, the end of the text included, since a match may finish there. A
  // program of 10 instructions over 4 bytes takes 10 * 5 = 50 cells, and instruction 2 at place 3
  // is cell 32.
  if (tried_.size() < width * (text.size() + 1)) tried_.resize(width * (text.size() + 1), false);
  size_t farthest = from;
  const bool found = Run(text, from, groups, farthest);
  // Places only grow during a run, so the rows from `from` to `farthest` hold every mark it made.
  std::fill(tried_.begin() + from * width, tried_.begin() + (farthest + 1) * width, false);
  return found;
}

bool regex::Run(std::string_view text, size_t from, std::vector<std::optional<GroupExtent>>& groups,
                size_t& farthest) {
  std::vector<std::optional<size_t>> slots(2 * groups_);
  stack_.clear();
  stack_.push_back({.pc = 0, .at = from});
  while (!stack_.empty()) {
    Frame frame = stack_.back();
    stack_.pop_back();
    // In such a frame `pc` is a slot number. It lies below the alternatives pushed after the save,
    // so the old value returns only when they have all failed.
    if (frame.restores) {
      slots[frame.pc] = frame.old;
      continue;
    }
    for (;;) {
      const size_t seen = frame.at * program_.size() + frame.pc;
      // This also ends loops that consume nothing: "(a?)*" comes back to its split at the same
      // place, is stopped here, and goes on with the other way out.
      if (tried_[seen]) break;
      tried_[seen] = true;
      farthest = std::max(farthest, frame.at);
      const Instruction& instruction = program_[frame.pc];
      if (instruction.op == Instruction::Match) {
        for (size_t group = 0; group < groups_; ++group) {
          // A group that took no part in the match lacks its slots and stays empty.
          if (slots[2 * group] && slots[2 * group + 1]) {
            groups[group] = GroupExtent{*slots[2 * group], *slots[2 * group + 1]};
          }
        }
        return true;
      }
      if (instruction.op == Instruction::Char) {
        if (!Accepts(instruction.test, text, frame.at)) break;
        frame = {.pc = instruction.first, .at = frame.at + 1};
      } else if (instruction.op == Instruction::Split) {
        stack_.push_back({.pc = instruction.second, .at = frame.at});
        frame.pc = instruction.first;
      } else if (instruction.op == Instruction::Jump) {
        frame.pc = instruction.first;
      } else {
        stack_.push_back({.pc = instruction.second,
                          .at = 0,
                          .restores = true,
                          .old = slots[instruction.second]});
        slots[instruction.second] = frame.at;
        frame.pc = instruction.first;
      }
    }
  }
  return false;
}

// Keeps a view of `text`, which must stay alive until Rewritten() has been called. Replacements of
// the previous search are dropped.
bool Rewriter::Search(std::string_view text, size_t from) {
  text_ = text;
  replacements_.assign(regex_.groupCount(), std::nullopt);
  replaced_ = false;
  matched_ = valid_ = regex_.Search(text, from, groups_);
  return matched_;
}

// Once one check fails or names an absent group, later checks are skipped and doReplace does
// nothing. Checks must therefore come before the replacements that depend on them.
void Rewriter::doCheck(Check check, size_t group) {
  if (group >= groups_.size() || !groups_[group]) valid_ = false;
  if (!valid_) return;
  valid_ = check(text_.substr(groups_[group]->begin, groups_[group]->end - groups_[group]->begin));
}

void Rewriter::doReplace(std::string_view replacement, size_t group) {
  if (group >= groups_.size() || !groups_[group]) valid_ = false;
  if (!valid_) return;
  replacements_[group] = std::string(replacement);
  replaced_ = true;
}

std::string Rewriter::Rewritten() const {
  // A replacement for group 0 stands for the whole match, and those of inner groups are then
  // ignored. Call this only after a match, as group 0 must be present.
  if (replacements_[0]) return *replacements_[0];
  std::string out;
  AppendRewritten(0, out);
  return out;
}

// The groups that follow `group` and begin inside it are its own: each is written by its
// replacement, or by its own text with the replacements of the groups inside it.
void Rewriter::AppendRewritten(size_t group, std::string& out) const {
  const GroupExtent extent = *groups_[group];
  size_t cursor = extent.begin;
  for (size_t inner = group + 1; inner < groups_.size(); ++inner) {
    // Groups that begin before the cursor lie inside one already written. If group 1 is "ab" and
    // group 2 its "b", replaced by "x", the call for group 0 writes "ax" through group 1 and then
    // passes over group 2.
    if (!groups_[inner] || groups_[inner]->begin < cursor) continue;
    if (groups_[inner]->begin >= extent.end) break;
    out += text_.substr(cursor, groups_[inner]->begin - cursor);
    if (replacements_[inner]) {
      out += *replacements_[inner];
    } else {
      AppendRewritten(inner, out);
    }
    cursor = groups_[inner]->end;
  }
  out += text_.substr(cursor, extent.end - cursor);
}

// Returns the member itself, so the next call overwrites the result. A date that fails a check
// still counts as matched but not as replaced.
Rewriter& TN::translate_day_month_year(std::string_view text, size_t at) {
  enum : size_t { kDay = 1, kMonth = 3, kSecondSlash = 4, kYear = 5 };
  if (dayMonthYear_.Search(text, at)) {
    dayMonthYear_.doCheck(DayCheck, kDay);
    dayMonthYear_.doCheck(MonthCheck, kMonth);
    dayMonthYear_.doCheck(YearCheck, kYear);
    dayMonthYear_.doReplace("tahun", kSecondSlash);
  }
  return dayMonthYear_;
}

std::string TN::execute(std::string_view input) {
  std::string out;
  size_t position = 0;
  while (position < input.size()) {
    // Searches the whole input from `position` and not a cut piece, so the extents are offsets in
    // `input`.
    const Rewriter& rule = translate_day_month_year(input, position);
    if (!rule.matched()) break;
    const GroupExtent match = rule.match();
    out += input.substr(position, match.begin - position);
    if (rule.replaced()) {
      out += rule.Rewritten();
    } else {
      // A match that was refused is copied as it stands and passed over whole; the search doesn't
      // start again inside it.
      out += input.substr(match.begin, match.end - match.begin);
    }
    // A rule that matches nothing would never move on.
    position = match.end > position ? match.end : position + 1;
    // After an empty match at `position` the byte stepped over belongs to no match, so it is
    // copied here or it would be lost.
    if (match.end <= match.begin) out += input.substr(match.end, position - match.end);
  }
  out += input.substr(std::min(position, input.size()));
  return out;
}

// One digit may be 1 to 9, and two must begin with 1 to 3: "31" gives 3 * 10 + 1 = 31 and passes,
// "32" does not. A leading zero is refused, while MonthCheck takes one.
bool DayCheck(std::string_view text) {
  if (text.size() == 1) return text[0] >= '1' && text[0] <= '9';
  if (text.size() != 2 || text[0] < '1' || text[0] > '3' || text[1] < '0' || text[1] > '9') {
    return false;
  }
  return (text[0] - '0') * 10 + (text[1] - '0') <= 31;
}

bool MonthCheck(std::string_view text) {
  if (text.size() == 1) return text[0] >= '1' && text[0] <= '9';
  if (text.size() != 2) return false;
  return (text[0] == '0' && text[1] >= '1' && text[1] <= '9') ||
         (text[0] == '1' && text[1] >= '0' && text[1] <= '2');
}

// Tests the length alone, so any four bytes pass.
bool YearCheck(std::string_view text) { return text.size() == 4; }

bool UnitYearIntegerCheck(std::string_view text) { return text.size() == 2; }

bool VowelNumCheck(std::string_view text) {
  return (text.size() == 2 || text.size() == 3) && CountVowelLetters(text, text.size()) == 0;
}

}  // namespace zuv::tn_Malay
