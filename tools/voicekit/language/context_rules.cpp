/*
 * Compiles rule lines into a decision graph that finds a letter's output from its surroundings.
 * ReadRule and ReadCondition split a line into parts; ModelBuilder numbers the letters and
 * outputs, then chains the rules of each letter as states whose "no" leads to the next rule. Names
 * are numbered by their place in a sorted table, so every name must be added before the first
 * state or question is made. Write lays out the counts, roots, states, questions and both name
 * tables.
 */
#include "voicekit/language/context_rules.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/data/cart.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {
namespace {

using Names = std::vector<std::string_view>;

constexpr std::string_view kOutside = "~";
constexpr std::string_view kSilence = "-";
constexpr std::string_view kOutputPrefix = "out";
// Stands in a state's question field to mark a leaf, so no question may have this number.
constexpr uint16_t kLeaf = UINT16_MAX;

struct Condition {
  bool aboutOutput;
  int8_t offset;
  Names values;
};

// Letters and condition values are views into the source text, which must outlive the rule.
struct Rule {
  Names letters;
  std::vector<Condition> conditions;
  std::string output;  // '+' joins its phonemes
};

Condition ReadCondition(std::string_view text) {
  std::string_view values = text;
  const std::string_view place = TakeField(values, '=');
  const bool aboutOutput = place.starts_with(kOutputPrefix);
  const auto offset = ParseInteger(place.substr(aboutOutput ? kOutputPrefix.size() : 0));
  // The cast rejects offsets that do not fit a signed byte: 200 would turn into -56.
  if (!offset || *offset != static_cast<int8_t>(*offset) || values.empty()) {
    Fail("not a condition", text);
  }
  return {aboutOutput, static_cast<int8_t>(*offset), Split(values, '|')};
}

Rule ReadRule(std::string_view line) {
  const size_t arrow = line.find("->");
  const Names left = SplitWords(line.substr(0, arrow));
  if (arrow == std::string_view::npos || left.empty()) Fail("not a rule", line);
  Rule rule{Split(left[0], '|'), {}, Join(SplitWords(line.substr(arrow + 2)), "+")};
  // An empty output gets the same name as the leaf of a letter without rules.
  if (rule.output.empty()) rule.output = kSilence;
  for (const auto text : std::span(left).subspan(1)) rule.conditions.push_back(ReadCondition(text));
  return rule;
}

// A sorted table of names.
class Rows {
 public:
  explicit Rows(bool exact) : order_{exact} {}

  void Add(std::string_view name) {
    if (!std::ranges::binary_search(rows_, name, order_)) {
      rows_.insert(std::ranges::lower_bound(rows_, name, order_), name);
    }
    // Numbers start from 1 and are kept in a byte, so 255 rows are the limit.
    if (rows_.size() > UINT8_MAX) Fail("too many symbols", name);
    // Rounds up to a multiple of four that leaves at least one byte of padding: 3 bytes need 4,
    // and 4 bytes need 8.
    width_ = std::max(width_, (name.size() + 4) / 4 * 4);
  }

  // From 1.
  uint8_t NumberOf(std::string_view name) const {
    if (!std::ranges::binary_search(rows_, name, order_)) Fail("no rule has", name);
    return std::ranges::lower_bound(rows_, name, order_) - rows_.begin() + 1;
  }

  uint32_t size() const { return rows_.size(); }
  uint32_t width() const { return width_; }
  void Write(ByteWriter& out) const {
    for (const std::string_view row : rows_) out.paddedText(row, width_);
  }

 private:
  struct Order {
    bool exact;
    bool operator()(std::string_view a, std::string_view b) const {
      return CompareWords(a, b, exact) < 0;
    }
  };

  Order order_;
  Names rows_;
  size_t width_ = 0;
};

class ModelBuilder {
 public:
  // `rules` must outlive it.
  ModelBuilder(const std::vector<Rule>& rules, ContextModel model)
      : model_(model), letters_(model != ContextModel::Letters), outputs_(true) {
    letters_.Add(kOutside);
    outputs_.Add(kOutside);
    outputs_.Add(kSilence);
    for (const Rule& rule : rules) {
      for (const std::string_view letter : rule.letters) letters_.Add(letter);
      outputs_.Add(rule.output);
    }
    // Taken from the last, each rule is put in front of those that its letters have so far.
    roots_.assign(letters_.size() - 1, AddLeaf(kSilence));
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
      for (const std::string_view letter : rule->letters) Prepend(*rule, letter);
    }
  }

  Bytes Write() const {
    // Each question has its own state, so this bound keeps question numbers below kLeaf as well as
    // state numbers within the 16 bits of the narrow layout.
    if (states_.size() >= kLeaf) throw std::runtime_error("too many rules");
    ByteWriter out;
    // The first two counts leave out "~", though both name tables contain its row.
    out.u32(roots_.size()).u32(outputs_.size() - 1).u32(states_.size()).u32(questions_.size());
    out.u32(letters_.width()).u32(outputs_.width()).table(roots_);
    for (const CCART_G2P::WideState& state : states_) {
      if (model_ == ContextModel::Letters) {
        out.u16(state.question).u16(state.yes).u16(state.no).u16(state.output);
      } else {
        out.write(state);
      }
    }
    letters_.Write(out.table(questions_));
    outputs_.Write(out);
    return out.zeros(out.size() % sizeof(uint32_t)).take();  // the size is even so far
  }

 private:
  // Letters are numbered without the row of "~", which comes after them all.
  uint8_t LetterNumber(std::string_view letter) const {
    // With the rows a, ~ and é, a stays 1, é moves from 3 to 2, and ~ becomes 3. The letters thus
    // match roots_ without a gap.
    const uint8_t row = letters_.NumberOf(letter), outside = letters_.NumberOf(kOutside);
    return row == outside ? letters_.size() : row - (row > outside);
  }

  // Builds the chain from its end: the leaf comes first, and each condition's state goes on to the
  // state made before it, or to the letter's old root if it fails. The condition written last is
  // therefore asked first. A rule without conditions makes its leaf the root, which hides the
  // letter's later rules.
  void Prepend(const Rule& rule, std::string_view letter) {
    // "~" has no root; its number would index one past the end of roots_.
    if (letter == kOutside) Fail("not a letter", letter);
    uint32_t& root = roots_[LetterNumber(letter) - 1];
    uint32_t yes = AddLeaf(rule.output);
    for (const Condition& condition : rule.conditions) {
      states_.push_back({AddQuestion(condition), 0, yes, root, 0, {}});
      yes = states_.size() - 1;
    }
    root = yes;
  }

  uint32_t AddLeaf(std::string_view output) {
    states_.push_back({kLeaf, 0, 0, 0, outputs_.NumberOf(output), {}});
    return states_.size() - 1;
  }

  uint16_t AddQuestion(const Condition& condition) {
    const char* kinds = model_ == ContextModel::Syllables ? "PS" : "GP";
    CCART_G2P::Question question{kinds[condition.aboutOutput], condition.offset, {}};
    for (const std::string_view value : condition.values) {
      // The operand is a set of bits, one for each number: 10 sets bit 2 of byte 1. A value that
      // is in no rule's letters or outputs throws, so a mistyped one does not quietly never match.
      const uint8_t bit = condition.aboutOutput ? outputs_.NumberOf(value) : LetterNumber(value);
      question.operand[bit / 8] |= 1 << bit % 8;
    }
    questions_.push_back(question);
    return questions_.size() - 1;
  }

  ContextModel model_;
  Rows letters_;
  Rows outputs_;
  std::vector<uint32_t> roots_;
  std::vector<CCART_G2P::WideState> states_;
  std::vector<CCART_G2P::Question> questions_;
};

}  // namespace

Bytes CompileContextRules(std::string_view text, ContextModel model) {
  std::vector<Rule> rules;
  for (const std::string_view line : SourceLines(text)) rules.push_back(ReadRule(line));
  return ModelBuilder(rules, model).Write();
}

}  // namespace zuv::voicekit
