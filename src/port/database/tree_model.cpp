/*
 * Loads decision trees from text and their Gaussians from a binary table, then answers lookups by
 * walking a tree with a label. The parser runs first, since the number of trees it finds tells how
 * many counts the table begins with. Loading checks the links and pdf numbers once, so that a
 * lookup can follow them unchecked. A model owns copies of its patterns and numbers, so neither
 * input has to outlive loading.
 */
#include "port/database/tree_model.h"

#include <algorithm>
#include <map>

#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "utilities/wildcard.h"

namespace zuv::port {
namespace {

bool MatchesAny(std::string_view label, const std::vector<std::string>& patterns) {
  return std::ranges::any_of(patterns,
                             [&](const std::string& p) { return WildcardMatch(label, p); });
}

}  // namespace

// Consumes the text from the front of rest_ and fills the model as it goes. After a failure the
// model is half built and has to be dropped, as Load does.
class TreeModel::Parser {
 public:
  Parser(std::string_view text, TreeModel& model) : rest_(text), model_(model) {}

  bool Parse() {
    while (!(rest_ = TrimLeft(rest_)).empty()) {
      const std::string_view word = TakeWord();
      if (word == "QS") {
        if (!ReadQuestion()) return false;
      } else if (word.starts_with('{') && word.ends_with(']')) {
        // Words that start neither a question nor a tree are skipped.
        if (!ReadTree(word)) return false;
      }
    }
    return !model_.trees_.empty();
  }

 private:
  // A quoted word comes without its quotes; any other ends at white space or at one of `ends`.
  std::string_view TakeWord(std::string_view ends = kAsciiSpaces) {
    rest_ = TrimLeft(rest_);
    if (rest_.starts_with('"') || rest_.starts_with('\'')) {
      const char quote = rest_.front();
      rest_.remove_prefix(1);
      return TakeField(rest_, quote);
    }
    const std::string_view word = rest_.substr(0, rest_.find_first_of(ends));
    rest_.remove_prefix(word.size());
    return word;
  }

  bool Take(char sign) {
    rest_ = TrimLeft(rest_);
    if (!rest_.starts_with(sign)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  bool ReadQuestion() {
    // The id is the index that the patterns get below, so it must be taken before they are added.
    // If a name comes twice, the first question keeps it.
    questionIds_.emplace(TakeWord(), model_.questions_.size());
    if (!Take('{')) return false;
    Patterns& patterns = model_.questions_.emplace_back();
    do {
      patterns.emplace_back(TakeWord(" \t\r\n,}"));
    } while (Take(','));
    return Take('}');
  }

  // `head` is like {*}[2] or {("*-a+*","*-e+*")}[2].
  bool ReadTree(std::string_view head) {
    const size_t close = head.rfind("}[");
    if (close == std::string_view::npos) return false;
    Tree& tree = model_.trees_.emplace_back();
    // For {*}[2], `close` is 2: the state is read from "2]" and the label pattern is the "*"
    // between the braces.
    tree.state = LeadingInt(head.substr(close + 2)).value;
    for (const auto pattern : SplitWords(Trim(head.substr(1, close - 1), "()"), ",\"")) {
      tree.labels.emplace_back(pattern);
    }

    awaited_.clear();
    // Without braces the tree is a single leaf. A node number here would stay awaited and fail the
    // tree.
    if (!Take('{')) return AddChild(tree, TakeWord()) && awaited_.empty();
    // The root is awaited as node 0 and takes slot 0, where lookups start.
    AddChild(tree, "0");
    while (!Take('}')) {
      if (!ReadNode(tree)) return false;
    }
    return awaited_.empty();
  }

  // Fills the slot that the parent reserved and appends two more for the children. In the header's
  // example, node 0 fills slot 0 and reserves 1 and 2; node -1 then fills slot 1 and reserves 3
  // and 4. Children thus lie behind their parent, so a walk down the tree cannot loop.
  bool ReadNode(Tree& tree) {
    const auto number = ParseInteger(TakeWord());
    const auto question = questionIds_.find(TakeWord());
    const auto slot = number ? awaited_.extract(*number) : Awaited::node_type();
    // An empty slot means that no earlier node named this number as a child.
    if (!slot || question == questionIds_.end()) return false;
    const size_t firstChild = tree.nodes.size();
    tree.nodes[slot.mapped()] = {
        .question = question->second, .no = firstChild, .yes = firstChild + 1};
    return AddChild(tree, TakeWord()) && AddChild(tree, TakeWord());
  }

  // `name` is the number of a node that a later line describes, or a leaf.
  bool AddChild(Tree& tree, std::string_view name) {
    Node& child = tree.nodes.emplace_back();
    if (const auto number = ParseInteger(name)) {
      // Fails if the number is already awaited, as two parents cannot share a child.
      return awaited_.emplace(*number, tree.nodes.size() - 1).second;
    }
    // The digits at the end count from 1: "dur_s2_3" gives 3 and is stored as 2. A 0 is refused,
    // since it would wrap around below.
    const auto pdf = ParseInteger(name.substr(TrimRight(name, "0123456789").size()));
    if (!pdf || *pdf == 0) return false;
    child = {.isLeaf = true, .pdf = static_cast<size_t>(*pdf - 1)};
    return true;
  }

  using Awaited = std::map<int64_t, size_t>;

  std::string_view rest_;
  TreeModel& model_;
  std::map<std::string_view, size_t> questionIds_;
  Awaited awaited_;  // from a node's number to its slot
};

std::optional<TreeModel> TreeModel::Load(ByteSpan pdfs, std::string_view trees, Shape shape) {
  TreeModel model;
  model.shape_ = shape;
  if (!Parser(trees, model).Parse() || !model.ReadPdfs(pdfs)) return std::nullopt;
  return model;
}

bool TreeModel::ReadPdfs(ByteSpan pdfs) {
  ByteReader in(pdfs);
  const auto counts = in.table<uint32_t>(trees_.size());
  for (size_t i = 0; i < counts.size(); ++i) {
    trees_[i].pdfs = in.table<float>(counts[i] * pdfSize()).copy();
    // Inner nodes have pdf 0, so a tree needs at least one pdf to pass.
    for (const Node& node : trees_[i].nodes) in.require(node.pdf < counts[i]);
  }
  return in.ok();
}

// The first tree in file order that fits wins. The spans returned point into this model and are
// valid only as long as it is.
TreeModel::Pdf TreeModel::find(size_t state, std::string_view label) const {
  const auto serving = std::ranges::find_if(trees_, [&](const Tree& tree) {
    return tree.state == state && (tree.labels.empty() || MatchesAny(label, tree.labels));
  });
  const Tree& tree = serving != trees_.end() ? *serving : trees_.front();

  const Node* node = &tree.nodes.front();
  while (!node->isLeaf) {
    node = &tree.nodes[MatchesAny(label, questions_[node->question]) ? node->yes : node->no];
  }
  // With 3 values and multi-space a pdf has 7 floats: means at 0 to 2, variances at 3 to 5 and the
  // weight at 6. Pdf 2 then starts at float 14.
  const auto pdf = std::span(tree.pdfs).subspan(node->pdf * pdfSize(), pdfSize());
  return {pdf.first(shape_.values), pdf.subspan(shape_.values, shape_.values),
          shape_.multiSpace ? pdf.back() : 0};
}

}  // namespace zuv::port
