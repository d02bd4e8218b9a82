// Rules that place phrase breaks by the words around them. The model is a text: a line of the words
// that rules may name, a line with the window's reach, then the numbered nodes.
//
//     and but
//     1
//     1 if Var3 = {and but} then goto 2 else 0
//     2 class = 1
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

struct TPhrasingData {
  std::string_view word;
  std::string_view tag;  // stands, after a '_', for a word that the rules do not name
  bool breakAfter = false;
};

struct TPhrasingModelNode {
  using Words = std::set<std::string, std::less<>>;
  static constexpr int kStop = -1;

  struct Branch {
    Words words;
    int64_t jump;  // a node's index, or kStop
  };

  int64_t position = 0;      // in the window
  int16_t defaultClass = 0;  // above 0: a walk that stops here marks a break
  std::vector<Branch> branches;

  int64_t findBranch(std::string_view feature) const;
  void print(std::ostream& out) const;
};

class TPhrasingModel {
 public:
  // False, and the model marks nothing, for an empty text or rules that leave the window, jump to
  // no node or run in a circle. A number that cannot be read ends the rules.
  bool parseModelData(std::string_view text);
  void predict(std::span<TPhrasingData> words) const;
  void printNodes(std::ostream& out) const;

 private:
  bool parseNode(std::istream& in);
  bool parseBranch(std::istream& in);
  bool isSound() const;

  std::vector<TPhrasingModelNode> nodes_;
  TPhrasingModelNode::Words vocabulary_;
  int64_t reach_ = 0;  // words on each side
};

}  // namespace zuv
