/*
 * Reads phrasing rules from text into a graph of nodes and marks the words that a break follows.
 * parseModelData takes the two header lines, then parseNode reads on token by token and hands
 * tests to parseBranch; both fill the last node. isSound must pass before predict may walk,
 * because predict checks neither jumps nor cycles. Rules that fail leave no nodes, and predict
 * then changes nothing.
 */
#include "frontend/data/phrasing_model.h"

#include <algorithm>
#include <sstream>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

using Node = TPhrasingModelNode;

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kVariable = "Var";

std::string_view TakeLine(std::string_view& text) {
  // Line ends are skipped before a line, not after it, so blank lines do not count as lines.
  text = TrimLeft(text, kLineEnds);
  const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
  text.remove_prefix(line.size());
  return line;
}

std::string NextToken(std::istream& in) {
  std::string token;
  in >> token;
  return token;
}

// "Var3" is position 2.
int64_t PositionOf(std::string name) {
  const size_t variable = name.find(kVariable);
  if (variable == std::string::npos) return 0;
  return int64_t{LeadingInt(name.erase(variable, kVariable.size())).value} - 1;
}

Node::Words parseWordList(std::istream& in) {
  Node::Words words;
  for (std::string token; in >> token && token != "then";) {
    // "{and" and "but}" each lose their brace. The loop also consumes "then", so that parseBranch
    // goes on at "goto".
    const size_t brace = token.find(Contains(token, '{') ? '{' : '}');
    if (brace != std::string::npos) token.erase(brace, 1);
    words.insert(token);
  }
  return words;
}

}  // namespace

int64_t TPhrasingModelNode::findBranch(std::string_view feature) const {
  for (const Branch& branch : branches) {
    if (branch.words.contains(feature)) return branch.jump;
  }
  return kStop;
}

void TPhrasingModelNode::print(std::ostream& out) const {
  out << "\n----\n position = " << position << "\n defaultClass = " << defaultClass << "\n\n";
  for (size_t i = 0; i < branches.size(); ++i) {
    out << " branchIndex = " << i << '\n';
    for (const std::string& word : branches[i].words) out << word << ' ';
    out << "\n jump to " << branches[i].jump << '\n';
  }
  out << "----\n\n";
}

bool TPhrasingModel::parseModelData(std::string_view text) {
  *this = {};
  text = text.substr(0, text.find('\0'));
  if (text.empty()) return false;
  for (const std::string_view word : SplitWords(TakeLine(text))) vocabulary_.emplace(word);
  reach_ = LeadingInt(TakeLine(text)).value;

  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  // The first node is there before any number is read, so "1" opens none and "2" opens index 1.
  // Indexes follow the order in the text, not the numbers written.
  nodes_.emplace_back();
  while (parseNode(in)) {
  }
  if (!isSound()) nodes_.clear();
  return !nodes_.empty();
}

bool TPhrasingModel::parseNode(std::istream& in) {
  const std::string token = NextToken(in);
  if (token == "if" || token == "elseif") return parseBranch(in);
  if (token == "class") NextToken(in);
  if (token == "class" || token == "else") {
    if (int value; in >> value) nodes_.back().defaultClass = static_cast<int16_t>(value);
  } else if (LeadingInt(token).value > 1) {
    nodes_.emplace_back();
  }
  return !in.fail();
}

bool TPhrasingModel::parseBranch(std::istream& in) {
  const std::string test = NextToken(in);
  const size_t equals = test.find('=');
  NextToken(in);  // "=" before a list, or "then" after a single word
  // "Var3=and" carries its single word itself, while a lone "Var3" is followed by a list.
  Node::Words words =
      equals == std::string::npos ? parseWordList(in) : Node::Words{test.substr(equals + 1)};
  NextToken(in);
  int target;
  if (!(in >> target)) return false;
  // The position is the node's, so the last test read sets it for all branches.
  nodes_.back().position = PositionOf(test.substr(0, equals));
  // Node numbers start at 1: "goto 2" is index 1, and 0 becomes kStop.
  nodes_.back().branches.push_back({std::move(words), int64_t{target} - 1});
  return true;
}

bool TPhrasingModel::isSound() const {
  std::vector<size_t> jumpsTo(nodes_.size());
  for (const Node& node : nodes_) {
    // A reach of 1 allows positions 0 to 2, the word itself being 1.
    if (node.position < 0 || node.position > 2 * reach_) return false;
    for (const Node::Branch& branch : node.branches) {
      if (branch.jump < Node::kStop || branch.jump >= std::ssize(nodes_)) return false;
      if (branch.jump != Node::kStop) ++jumpsTo[branch.jump];
    }
  }
  // Taking away the nodes that nothing jumps to leaves exactly those on or behind a cycle.
  std::vector<size_t> taken;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (jumpsTo[i] == 0) taken.push_back(i);
  }
  // `taken` grows while it is walked, hence the index. Two nodes that jump to each other never get
  // down to a count of 0, so `taken` ends up shorter than nodes_.
  for (size_t i = 0; i < taken.size(); ++i) {
    for (const Node::Branch& branch : nodes_[taken[i]].branches) {
      if (branch.jump != Node::kStop && --jumpsTo[branch.jump] == 0) taken.push_back(branch.jump);
    }
  }
  return taken.size() == nodes_.size();
}

void TPhrasingModel::predict(std::span<TPhrasingData> words) const {
  if (nodes_.empty()) return;
  std::vector<std::string> features;
  // All features are made first, since a window also looks at later words.
  for (const TPhrasingData& word : words) {
    const std::string lower = AsciiLower(word.word);
    features.push_back(vocabulary_.contains(lower) ? lower : '_' + std::string(word.tag));
  }
  for (int64_t i = 0; i < std::ssize(words); ++i) {
    const Node* node = nullptr;
    for (int64_t next = 0; next != Node::kStop;) {
      node = &nodes_[next];
      // With a reach of 1, position 2 at word 4 is word 5.
      const int64_t at = i - reach_ + node->position;
      const bool inside = at >= 0 && at < std::ssize(words);
      next = node->findBranch(inside ? std::string_view(features[at]) : "_null");
    }
    // Only the node where the walk stopped decides, and a break already marked stays.
    words[i].breakAfter |= node->defaultClass > 0;
  }
}

void TPhrasingModel::printNodes(std::ostream& out) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    out << "Index " << i << '\n';
    nodes_[i].print(out);
  }
}

}  // namespace zuv
