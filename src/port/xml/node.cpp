/*
 * Keeps a node's links to its parent, siblings and children consistent, and its attributes sorted
 * with one entry a name. A node enters a tree through Link() and leaves it through
 * detachFromParent(), which pass ownership between a NodePtr and the parent. Lookups rely on
 * names_ to rule a name out, so a bit may outlast its attribute, but an attribute must never lack
 * its bit. The search functions at the end follow the links without recursion.
 */
#include "port/xml/node.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace zuv::port {
namespace {

bool Precedes(const XNode::Attribute& attribute, Name name) {
  return NamePrecedes(attribute.id, attribute.name(), name.id(), name.text());
}

// All names outside the known list share one number, so for them the texts must decide.
bool IsNamed(const XNode::Attribute& attribute, Name name) {
  return attribute.id == name.id() && (name.known() || attribute.otherName == name.text());
}

// Where the attribute is or, if absent, where inserting it keeps the order.
auto PlaceOf(auto& attributes, Name name) {
  return std::partition_point(
      attributes.begin(), attributes.end(),
      [name](const XNode::Attribute& attribute) { return Precedes(attribute, name); });
}

}  // namespace

NodePtr XNode::createText(std::string_view text) {
  NodePtr node = createNode({});
  node->isText_ = true;
  node->value_ = text;
  return node;
}

NodePtr XNode::cloneNode(bool deep) const {
  NodePtr copy = isText_ ? createText(value_) : createNode(name_);
  copy->copyAttributes(*this);
  for (const XNode* child = deep ? firstChild_ : nullptr; child; child = child->nextSibling_) {
    copy->appendChild(child->cloneNode(true));
  }
  return copy;
}

OptionalText XNode::getValue() const {
  if (isText_) return value_;
  // First and last being the same node means exactly one child. An empty text child gives an empty
  // text, not an absent one.
  if (firstChild_ && firstChild_ == lastChild_ && firstChild_->isText_) return firstChild_->value_;
  return std::nullopt;
}

void XNode::setValue(std::string_view text) {
  if (getValue()) {
    (isText_ ? this : firstChild_)->value_ = text;
    return;
  }
  NodePtr child = createText(text);  // first, as `text` may belong to a child
  removeAllChildren();
  appendChild(std::move(child));
}

OptionalText XNode::SearchAttribute(Name name) const {
  if (name.known()) {
    // The name is almost surely there, and numbers are quicker to pass than to halve.
    for (const Attribute& attribute : attributes_) {
      if (attribute.id == name.id()) return attribute.value;
    }
    return std::nullopt;
  }
  const auto place = PlaceOf(attributes_, name);
  if (place == attributes_.end() || !IsNamed(*place, name)) return std::nullopt;
  return place->value;
}

OptionalText XNode::getAttribute(Name name) const { return FindAttribute(name); }

OptionalText XNode::getRecAttribute(Name name, const XNode* stop, const XNode** found) const {
  const XNode* node = this;
  // The stop node is tested for only after climbing, so this node is searched even if it is the
  // stop itself.
  do {
    if (const OptionalText value = node->FindAttribute(name)) {
      if (found) *found = node;
      return value;
    }
    node = node->parent_;
  } while (node && node != stop);
  return std::nullopt;
}

bool XNode::mayInheritAnyOf(const NameSet& names) const {
  for (const XNode* node = this; node; node = node->parent_) {
    if ((node->names_ & names).any()) return true;
  }
  return false;
}

void XNode::setAttribute(Name name, std::string_view value) {
  // Copied before anything moves, as the texts may be those of another attribute of this node.
  Attribute attribute(name, value);
  constexpr size_t kUsualAttributes = 8;
  if (attributes_.empty()) attributes_.reserve(kUsualAttributes);
  // Taken after the reserve, which would invalidate it.
  const auto place = PlaceOf(attributes_, name);
  if (place != attributes_.end() && IsNamed(*place, name)) {
    place->value = std::move(attribute.value);
  } else {
    names_[name.id()] = true;
    attributes_.insert(place, std::move(attribute));
  }
}

void XNode::setAttribute(Name name, long long value) {
  // Enough for the longest value, a sign and 19 digits, so to_chars() cannot fail.
  char digits[24];
  setAttribute(name, std::string_view(digits, std::to_chars(digits, std::end(digits), value).ptr));
}

void XNode::setAttributes(Attributes more) {
  // The newest come first, so that they are the ones that std::unique keeps.
  std::reverse(more.begin(), more.end());
  std::move(attributes_.begin(), attributes_.end(), std::back_inserter(more));
  const auto before = [](const Attribute& a, const Attribute& b) {
    return NamePrecedes(a.id, a.name(), b.id, b.name());
  };
  // Must be stable, or an older value might win: with a=1 set and a=2, a=3 given, the order here
  // is a=3, a=2, a=1, and the first stays.
  std::stable_sort(more.begin(), more.end(), before);
  const auto sameName = [](const Attribute& a, const Attribute& b) {
    return a.id == b.id && a.otherName == b.otherName;
  };
  more.erase(std::unique(more.begin(), more.end(), sameName), more.end());
  attributes_ = std::move(more);
  // Built anew, which also drops the bits of attributes removed earlier.
  names_.reset();
  for (const Attribute& attribute : attributes_) names_[attribute.id] = true;
}

void XNode::removeAttribute(Name name) {
  const auto place = PlaceOf(attributes_, name);
  // The bit in names_ stays, as another attribute outside the known list may share it. A stale bit
  // only costs a search.
  if (place != attributes_.end() && IsNamed(*place, name)) attributes_.erase(place);
}

size_t XNode::getNumberOfChildren() const {
  size_t count = 0;
  for (const XNode* child = firstChild_; child; child = child->nextSibling_) ++count;
  return count;
}

const XNode* XNode::getAncestor(std::string_view name) const {
  const XNode* node = this;
  while (node && node->name_ != name) node = node->parent_;
  return node;
}

// Takes over the child and joins it between the two siblings, which must be neighbours under this
// node, or null at an end. A null child changes nothing.
XNode* XNode::Link(NodePtr child, XNode* previous, XNode* next) {
  XNode* node = child.release();
  if (!node) return nullptr;
  node->parent_ = this;
  node->previousSibling_ = previous;
  node->nextSibling_ = next;
  (previous ? previous->nextSibling_ : firstChild_) = node;
  (next ? next->previousSibling_ : lastChild_) = node;
  return node;
}

XNode* XNode::appendChild(NodePtr child) { return Link(std::move(child), lastChild_, nullptr); }

XNode* XNode::insertBefore(NodePtr node) {
  return parent_->Link(std::move(node), previousSibling_, this);
}

XNode* XNode::insertAfter(NodePtr node) {
  return parent_->Link(std::move(node), this, nextSibling_);
}

NodePtr XNode::detachFromParent() {
  // A NodePtr to a root would be a second owner, and the root would be deleted twice.
  if (!parent_) return nullptr;
  (previousSibling_ ? previousSibling_->nextSibling_ : parent_->firstChild_) = nextSibling_;
  (nextSibling_ ? nextSibling_->previousSibling_ : parent_->lastChild_) = previousSibling_;
  parent_ = previousSibling_ = nextSibling_ = nullptr;
  return NodePtr(this);
}

void XNode::removeChild(XNode* child) {
  if (child) child->detachFromParent().reset();
}

// Destroying a child runs this on its own children, so the calls nest as deep as the tree.
void XNode::removeAllChildren() {
  while (firstChild_) removeChild(firstChild_);
}

XNode* XNode::splitText(size_t offset) {
  if (offset >= value_.size() || !parent_) return nullptr;
  // Copied before the cut: "abcd" split at 2 keeps "ab" and returns a sibling with "cd".
  NodePtr rest = createText(std::string_view(value_).substr(offset));
  value_.resize(offset);
  return insertAfter(std::move(rest));
}

INode* NextInDocument(const INode& node, const INode& root) {
  if (INode* child = node.getFirstChild()) return child;
  // Climbs to the nearest ancestor with a next sibling. Ending at the root keeps the walk from
  // leaving its subtree.
  for (const INode* at = &node; at && at != &root; at = at->getParent()) {
    if (INode* sibling = at->getNextSibling()) return sibling;
  }
  return nullptr;
}

INode* FindElement(INode& root, std::string_view name) {
  INode* node = &root;
  while (node && node->getName() != name) node = NextInDocument(*node, root);
  return node;
}

INode* FindByDescent(INode& start, std::string_view name) {
  INode* node = &start;
  while (node && node->getName() != name) {
    // If a holds b and d, and b holds c, the way is a, b, c and ends there.
    node = node->getFirstChild() ? node->getFirstChild() : node->getNextSibling();
  }
  return node;
}

std::vector<INode*> FindElements(INode& root, std::initializer_list<std::string_view> names) {
  std::vector<INode*> found;
  for (INode* node = &root; node; node = NextInDocument(*node, root)) {
    if (std::ranges::find(names, node->getName()) != names.end()) found.push_back(node);
  }
  return found;
}

}  // namespace zuv::port
