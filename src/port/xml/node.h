// The document tree that holds every job and every sentence. Modules keep no state of their own:
// what one finds, it writes into the tree as attributes for the next to read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/xml/name.h"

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
    Attribute(Name name, std::string_view value)
        : id(name.id()), otherName(name.known() ? std::string_view() : name.text()), value(value) {}
    std::string_view name() const { return id == kOtherName ? otherName : KnownNameText(id); }

    NameId id;
    std::string otherName;  // empty for a known name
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
  OptionalText getAttribute(Name name) const;
  // The attribute of this node or else of its nearest ancestor below `stop` that has it, which is
  // then stored in `found`.
  OptionalText getRecAttribute(Name name, const XNode* stop = nullptr,
                               const XNode** found = nullptr) const;
  // False when neither this node nor an ancestor has an attribute of one of `names`; true may also
  // mean that one had it once. One bit test a node.
  bool mayInheritAnyOf(const NameSet& names) const;
  void setAttribute(Name name, std::string_view value);
  // Writes the number in decimal.
  void setAttribute(Name name, long long value);
  // Sets all of `more`, which may be in any order; of two with one name the later holds.
  void setAttributes(Attributes more);
  void removeAttribute(Name name);
  // Replaces all attributes.
  void copyAttributes(const XNode& other) {
    attributes_ = other.attributes_;
    names_ = other.names_;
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
  // Most lookups climb past nodes that lack the name, and most of those tell so by one bit.
  OptionalText FindAttribute(Name name) const {
    return names_[name.id()] ? SearchAttribute(name) : std::nullopt;
  }
  OptionalText SearchAttribute(Name name) const;

  bool isText_ = false;
  std::string name_;
  std::string value_;
  Attributes attributes_;
  NameSet names_;  // of every attribute set, some perhaps removed since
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
