// A small regular-expression engine for the rewrite rules of Malay text: a pattern compiles once
// into a program, which searches a text for its leftmost match without recursion. A rule then
// checks the groups of a match and replaces some of them.
//
// The dialect: ( ) groups, numbered by their opening bracket from 1; ? * + greedy; | alternatives,
// the left one first; . any byte; \d a digit; \s a space or tab; [a-c_] a class of bytes and
// ranges; \ before any other byte stands for that byte. Nothing else is special.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::tn_Malay {

// Where a group of the last match lies in the text, in bytes.
struct GroupExtent {
  size_t begin = 0;
  size_t end = 0;
};

class regex {
 public:
  // Patterns longer than this many positions (an escape is one) are cut.
  static constexpr size_t kLongestPattern = 1023;

  explicit regex(std::string_view pattern);

  // The leftmost match that starts at or after `from`; group 0 is the match itself. Groups that
  // took no part are empty.
  bool Search(std::string_view text, size_t from, std::vector<std::optional<GroupExtent>>& groups);

  size_t instructionCount() const { return program_.size(); }
  size_t groupCount() const { return groups_; }

 private:
  struct ByteTest {
    enum Kind : uint8_t { Byte, Any, Digit, Blank, Class } kind = Byte;
    char byte = 0;
    uint32_t classIndex = 0;
  };
  struct Instruction {
    enum Op : uint8_t { Char, Split, Jump, Save, Match } op;
    uint32_t first = 0;   // Char, Save: the next instruction; Split, Jump: the one tried first
    uint32_t second = 0;  // Split: the other; Save: the slot
    ByteTest test{};
  };
  // How a search resumes after a failure: at an instruction, or by putting a slot back.
  struct Frame {
    uint32_t pc = 0;  // of a slot to put back: its number
    size_t at = 0;
    bool restores = false;
    std::optional<size_t> old{};
  };
  struct Node;
  class Parser;

  uint32_t Emit(const std::vector<Node>& nodes, int node);
  bool Accepts(const ByteTest& test, std::string_view text, size_t at) const;
  // `farthest` ends as the last place that the search reached.
  bool Run(std::string_view text, size_t from, std::vector<std::optional<GroupExtent>>& groups,
           size_t& farthest);

  std::vector<Instruction> program_;
  std::vector<std::bitset<256>> classes_;  // the bytes that each bracket class takes
  size_t groups_ = 0;
  // Scratch of one search, kept to spare allocations.
  std::vector<Frame> stack_;
  std::vector<bool> tried_;  // by place, then instruction: which has been tried where
};

// One rule: a pattern, the checks of a match's groups and the texts that replace some of them.
class Rewriter {
 public:
  using Check = bool (*)(std::string_view);

  explicit Rewriter(std::string_view pattern) : regex_(pattern) {}

  // Finds the next match and forgets the checks and replacements of the last one.
  bool Search(std::string_view text, size_t from);
  // A group beyond the pattern's, or one that took no part, fails the match.
  void doCheck(Check check, size_t group);
  void doReplace(std::string_view replacement, size_t group);

  bool matched() const { return matched_; }
  bool valid() const { return valid_; }
  bool replaced() const { return valid_ && replaced_; }
  const GroupExtent& match() const { return *groups_[0]; }
  // The match with its replacements: a replaced group stands for the groups inside it.
  std::string Rewritten() const;

 private:
  void AppendRewritten(size_t group, std::string& out) const;

  regex regex_;
  std::string_view text_;
  std::vector<std::optional<GroupExtent>> groups_;
  std::vector<std::optional<std::string>> replacements_;
  bool matched_ = false;
  bool valid_ = false;
  bool replaced_ = false;
};

// The date rule: "12/05/2020" becomes "12/05tahun2020" when its day, month and year look right.
class TN {
 public:
  TN() : dayMonthYear_("(\\d+)(\\/)(\\d+)(\\/)(\\d+)") {}

  // Applies the rule from left to right; a match that fails its checks is copied as it is.
  std::string execute(std::string_view input);

 private:
  // Searches from `at`; the rewriter holds the match with its checks and replacement applied.
  Rewriter& translate_day_month_year(std::string_view text, size_t at);

  Rewriter dayMonthYear_;
};

// 1 to 9, or 10 to 31: a day of two digits never starts with 0.
bool DayCheck(std::string_view text);
// 1 to 9, 01 to 09, 10 to 12.
bool MonthCheck(std::string_view text);
bool YearCheck(std::string_view text);
bool UnitYearIntegerCheck(std::string_view text);
// Two or three bytes, none of them a vowel letter.
bool VowelNumCheck(std::string_view text);

}  // namespace zuv::tn_Malay
