/*
 * Compiles lines of rules into a binary decision tree made of flat tables. Compile() parses each
 * line into a Rule, then TreeBuilder::Build() splits the rules question by question, recursively,
 * and appends to the shared tables of nodes, answers, ranges and texts. Children are built before
 * their parent, so the root is the last node and its index has to be written in the header.
 * Write() then lays the same tables out in one of two forms.
 */
#include "voicekit/language/tree_writer.h"

#include <algorithm>
#include <bit>

#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;  // the question of a leaf, the key of a default
constexpr int64_t kLastQuestion = 255;

// These numbers are written to the file, so its format fixes them. kUnasked fills the gaps between
// the questions in use.
enum QuestionType : uint32_t { kUnasked = 0, kNumber = 1, kText = 4, kRange = 6, kShortRange = 7 };
enum class Form { Bytes, Characters };

// The key by which Build() groups rules, so equal values must compare equal. A number or a
// character is in `low`, a range in `low` and `high`, and any other text in `text`, a view into
// the source.
struct Value {
  QuestionType type = kText;
  int64_t low = 0;
  int64_t high = 0;
  std::string_view text{};

  auto operator<=>(const Value&) const = default;
};

struct Rule {
  std::map<uint32_t, std::vector<Value>> conditions;
  std::string leaf;
};

bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

Value ReadCharacter(std::string_view text) {
  if (const auto code = text.starts_with("U+") ? ParseInteger(text.substr(2), 16) : std::nullopt) {
    return {kText, *code};
  }
  if (DecodeUtf8(text).size != text.size()) Fail("not one character", text);
  return {kText, DecodeUtf8(text).codePoint};
}

Value ReadValue(std::string_view text) {
  // Quotes are tested first, so that "7" in quotes stays a text while a bare 7 is a number. Dots
  // make a range only between two integers: 3..5 is one, and "..." is a text.
  if (IsQuoted(text)) return {.text = text.substr(1, text.size() - 2)};
  if (IsAllDigits(text)) return {kNumber, LeadingInt64(text).value};
  if (const size_t dots = text.find(".."); dots != std::string_view::npos) {
    const auto low = ParseInteger(text.substr(0, dots));
    const auto high = ParseInteger(text.substr(dots + 2));
    if (low && high) return {kRange, *low, *high};
  }
  return {.text = text};
}

std::string ReadLeaf(std::string_view text) {
  if (IsQuoted(text)) return std::string(text.substr(1, text.size() - 2));
  if (const auto byte = ParseInteger(text); byte && *byte >= 0 && *byte <= UINT8_MAX) {
    return std::string(1, static_cast<char>(*byte));
  }
  std::string leaf;
  for (const std::string_view one : Split(text, ',')) {
    const auto score = ParseDouble(one);
    // The point is required so that a whole number too large for a byte, such as 300, fails
    // instead of turning into a score. 1.0 becomes the bytes 3F 80 00 00.
    if (!score || !Contains(one, '.')) Fail("not a leaf", text);
    const auto bytes = std::bit_cast<std::array<char, 4>>(static_cast<float>(*score));
    leaf.append(bytes.rbegin(), bytes.rend());  // scores are big-endian
  }
  return leaf;
}

Rule ReadRule(std::string_view line, Form form) {
  const size_t arrow = line.find("->");
  if (arrow == std::string_view::npos) Fail("no arrow", line);
  Rule rule{.conditions = {}, .leaf = ReadLeaf(Trim(line.substr(arrow + 2)))};
  if (form == Form::Characters) rule.leaf.push_back('\0');
  for (std::string_view condition : SplitWords(line.substr(0, arrow))) {
    const auto question = ParseInteger(TakeField(condition, '='));
    if (!question || *question < 0 || *question > kLastQuestion) Fail("not a question", line);
    for (const std::string_view text : Split(condition, '|')) {
      const Value value = ReadValue(text);
      const bool isCharacter = form == Form::Characters && value.type == kText;
      rule.conditions[*question].push_back(isCharacter ? ReadCharacter(value.text) : value);
    }
  }
  return rule;
}

class TreeBuilder {
 public:
  using Rules = std::vector<const Rule*>;

  explicit TreeBuilder(Form form) : form_(form) {}

  // The node that decides among `rules` by their questions from `from` on.
  uint32_t Build(const Rules& rules, uint32_t from) {
    uint32_t question = kNone;
    for (const Rule* rule : rules) {
      const auto next = rule->conditions.lower_bound(from);
      if (next != rule->conditions.end()) question = std::min(question, next->first);
    }
    // No rule has a question left, so the earliest line wins. `rules` is never empty: Compile()
    // refuses an empty source, and a branch is built only for rules that it has.
    if (question == kNone) {
      return AddNode(kNone, AddText(rules.front()->leaf), rules.front()->leaf.size());
    }

    // With "0=a 1=b -> 1.0" and "1=c -> 0.5", question 0 gets a default that leads to the second
    // rule and an answer "a" that leads to the first. A rule with several values goes under each
    // of them, and its subtree is built each time.
    std::map<Value, Rules> byValue;
    Rules others;
    for (const Rule* rule : rules) {
      const auto condition = rule->conditions.find(question);
      if (condition == rule->conditions.end()) {
        others.push_back(rule);
      } else {
        for (const Value& value : condition->second) byValue[value].push_back(rule);
      }
    }
    // The reader comes back to a default when it finds nothing further down.
    std::vector<uint32_t> answers;
    if (!others.empty()) answers = {kNone, Build(others, question + 1)};
    for (const auto& [value, matching] : byValue) {
      answers.push_back(AddKey(question, value));
      answers.push_back(Build(matching, question + 1));
    }
    // A node's answers must be contiguous. They are collected locally and appended only now,
    // because the children have added their own to answers_ meanwhile.
    const size_t first = answers_.size() / 2;
    answers_.insert(answers_.end(), answers.begin(), answers.end());
    return AddNode(question, first, answers.size() / 2);
  }

  Bytes Write(uint32_t root) const {
    return form_ == Form::Bytes ? WriteByteTree(root) : WriteCharacterTree(root);
  }

 private:
  Bytes WriteCharacterTree(uint32_t root) const {
    ByteWriter out;
    out.u32(root).u32(types_.size()).u32(nodes_.size() / 3).u32(answers_.size() / 2);
    out.u32(ranges_.size() / 2).u32(0);
    for (const QuestionType type : types_) out.u32(type == kRange ? kShortRange : type);
    for (size_t at = 0; at < nodes_.size(); at += 3) {
      out.u32(nodes_[at + 1]).u32(nodes_[at + 2]).u16(nodes_[at]).u16(0);
    }
    out.table(answers_);
    // Bounds have 16 bits in this form, so 0..100000 is written as 0..32767.
    for (const int32_t bound : ranges_) out.i16(std::clamp<int32_t>(bound, INT16_MIN, INT16_MAX));
    return out.text(pool_).take();
  }

  Bytes WriteByteTree(uint32_t root) const {
    ByteWriter out;
    out.u32(0).u32(0).u32(root);
    for (const size_t count :
         {types_.size(), nodes_.size() / 3, answers_.size() / 2, ranges_.size() / 2}) {
      out.u32(count).u32(0);
    }
    return out.zeros(8)
        .table(types_)
        .table(nodes_)
        .table(answers_)
        .table(ranges_)
        .text(pool_)
        .take();
  }

  uint32_t AddNode(uint32_t question, uint32_t first, uint32_t count) {
    nodes_.insert(nodes_.end(), {question, first, count});
    return nodes_.size() / 3 - 1;
  }

  // Equal texts share one offset. The map's keys are views into the source and the rules, not into
  // pool_, which may move as it grows.
  uint32_t AddText(std::string_view text) {
    const auto [known, added] = texts_.emplace(text, pool_.size());
    if (added) pool_.append(text).push_back('\0');
    return known->second;
  }

  // What a key is depends on the type: an offset into pool_ for a text of the byte form, an index
  // into ranges_ for a range, and otherwise the number or code point itself.
  uint32_t AddKey(uint32_t question, const Value& value) {
    if (types_.size() <= question) types_.resize(question + 1, kUnasked);
    if (types_[question] != kUnasked && types_[question] != value.type) {
      Fail("values of two kinds for question", std::to_string(question));
    }
    types_[question] = value.type;
    if (value.type == kText && form_ == Form::Bytes) return AddText(value.text);
    if (value.type != kRange) return value.low;
    ranges_.insert(ranges_.end(),
                   {static_cast<int32_t>(value.low), static_cast<int32_t>(value.high)});
    return ranges_.size() / 2 - 1;
  }

  Form form_;
  std::vector<QuestionType> types_;
  std::vector<uint32_t> nodes_;    // question, first answer, answers
  std::vector<uint32_t> answers_;  // key, node
  std::vector<int32_t> ranges_;    // lowest, highest
  std::string pool_;
  std::map<std::string_view, uint32_t> texts_;
};

Bytes Compile(std::string_view text, Form form) {
  std::vector<Rule> rules;
  for (const std::string_view line : SourceLines(text)) rules.push_back(ReadRule(line, form));
  if (rules.empty()) Fail("no rules", text);
  // Pointers are taken only once `rules` is complete, since its growth would move the rules.
  TreeBuilder::Rules all;
  for (const Rule& rule : rules) all.push_back(&rule);
  TreeBuilder builder(form);
  return builder.Write(builder.Build(all, 0));
}

}  // namespace

Bytes CompileDecisionTree(std::string_view rules) { return Compile(rules, Form::Bytes); }

Bytes CompileCharacterTree(std::string_view rules) { return Compile(rules, Form::Characters); }

}  // namespace zuv::voicekit
