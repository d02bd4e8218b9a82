// The document tree that holds every job and every sentence. Modules keep no state of their own:
// what one finds, it writes into the tree as attributes for the next to read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::port {

// A text that may be absent. Those handed out by nodes and ports are followed by a NUL.
using OptionalText = std::optional<std::string_view>;

class XNode;
using INode = XNode;
// A root, or a node on its way into a tree. Inside a tree, the parent owns the node.
using NodePtr = std::unique_ptr<XNode>;

// An element or a piece of text. Names are compared byte for byte. A text read from a node is valid
// until the node's attributes, name or value next change.
class XNode {
 public:
  struct Attribute {
    std::string name;
    std::string value;
  };
  // Sorted by name, each name once.
  using Attributes = std::vector<Attribute>;

  explicit XNode(std::string_view name = {}) : name_(name) {}
  ~XNode() { removeAllChildren(); }
  XNode(const XNode&) = delete;
  XNode& operator=(const XNode&) = delete;

  static NodePtr createNode(std::string_view name) { return std::make_unique<XNode>(name); }
  static NodePtr createText(std::string_view text);
  NodePtr cloneNode(bool deep) const;

  bool isText() const { return isText_; }
  // Empty for a text node.
  std::string_view getName() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  // The text of a text node, or of an element's only child if that is a text node.
  OptionalText getValue() const;
  // Leaves an element with one child: a text node holding `text`.
  void setValue(std::string_view text);

  const Attributes& attributes() const { return attributes_; }
  bool hasAttributes() const { return !attributes_.empty(); }
  OptionalText getAttribute(std::string_view name) const;
  // The attribute of this node or else of its nearest ancestor below `stop` that has it, which is
  // then stored in `found`.
  OptionalText getRecAttribute(std::string_view name, const XNode* stop = nullptr,
                               const XNode** found = nullptr) const;
  void setAttribute(std::string_view name, std::string_view value);
  // Writes the number in decimal.
  void setAttribute(std::string_view name, long long value);
  // Sets all of `more`, which may be in any order; of two with one name the later holds.
  void setAttributes(Attributes more);
  void removeAttribute(std::string_view name);
  // Replaces all attributes.
  void copyAttributes(const XNode& other) {
    attributes_ = other.attributes_;
    nameBits_ = other.nameBits_;
  }

  XNode* getParent() const { return parent_; }
  XNode* getPreviousSibling() const { return previousSibling_; }
  XNode* getNextSibling() const { return nextSibling_; }
  XNode* getFirstChild() const { return firstChild_; }
  XNode* getLastChild() const { return lastChild_; }
  size_t getNumberOfChildren() const;
  // This node if it is named `name`, else the nearest ancestor of that name, else null.
  const XNode* getAncestor(std::string_view name) const;

  // Each returns the node that it linked in. To move a node, pass node->detachFromParent().
  XNode* appendChild(NodePtr child);
  // Make `node` a sibling of this node, which must have a parent.
  XNode* insertBefore(NodePtr node);
  XNode* insertAfter(NodePtr node);
  // Takes this node out of its tree. Null for a root, which its owner keeps.
  NodePtr detachFromParent();
  // Destroys `child` with its subtree, whichever parent it has. Null does nothing.
  static void removeChild(XNode* child);
  void removeAllChildren();
  // Moves the text from byte `offset` on into a new next sibling and returns that. Null if nothing
  // would move or the node has no parent.
  XNode* splitText(size_t offset);

 private:
  XNode* Link(NodePtr child, XNode* previous, XNode* next);
  // Most lookups climb past nodes that lack the name. Each name sets one bit of `nameBits_`, and a
  // node without a name's bit has no attribute of that name.
  static constexpr uint64_t BitOf(std::string_view name) {
    // The length and three bytes tell apart the names that one node carries, such as
    // "lf0_end_mean" and "lf0_end_vari".
    uint64_t mix = name.size();
    if (!name.empty()) {
      for (const char c : {name.front(), name[name.size() / 2], name.back()}) {
        mix = mix * 31 + static_cast<uint8_t>(c);
      }
    }
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    constexpr int kBitIndexShift = 64 - 6;
    return uint64_t{1} << ((mix * kGoldenRatio) >> kBitIndexShift);
  }
  OptionalText FindAttribute(std::string_view name, uint64_t bit) const;

  bool isText_ = false;
  std::string name_;
  std::string value_;
  Attributes attributes_;
  uint64_t nameBits_ = 0;  // of every name set, some perhaps removed since
  XNode* parent_ = nullptr;
  XNode* nextSibling_ = nullptr;
  XNode* previousSibling_ = nullptr;
  XNode* firstChild_ = nullptr;
  XNode* lastChild_ = nullptr;
};

// The node after `node` in document order, or null at the end of the subtree of `root`.
INode* NextInDocument(const INode& node, const INode& root);

// The first element named `name` in document order, `root` itself included, or null.
INode* FindElement(INode& root, std::string_view name);

// The same, but on a way that never climbs: to the first child if there is one, else to the next
// sibling. It passes over whatever follows an element with children.
INode* FindByDescent(INode& start, std::string_view name);

// All elements with one of the names in document order, `root` itself included.
std::vector<INode*> FindElements(INode& root, std::initializer_list<std::string_view> names);

}  // namespace zuv::port
