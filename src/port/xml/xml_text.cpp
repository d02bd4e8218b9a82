#include "port/xml/xml_text.h"

#include <algorithm>
#include <rapidxml/rapidxml.hpp>

#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/xml_escape.h"

namespace zuv::port {
namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";
constexpr size_t kIndentStep = 2;

// rapidxml parses by recursion, so the depth is measured before it runs. This follows the parser's
// own, lenient reading of each construct: where the two differed, nesting could hide from the
// count.
class DepthMeter {
 public:
  explicit DepthMeter(std::string_view text) : rest_(text) {}

  bool StaysWithin(size_t limit) {
    size_t depth = 0;
    while (SkipPast("<")) {
      if (depth > 0 && Skip("/")) {
        --depth;
        SkipUntil(" \t\n\r/>?");
      } else if (Skip("?")) {
        SkipPast("?>");
      } else if (Skip("!")) {
        SkipDeclaration();
      } else if (depth == limit) {
        return false;
      } else if (SkipStartTag()) {
        ++depth;
      }
    }
    return true;
  }

 private:
  bool Skip(std::string_view start) {
    if (!rest_.starts_with(start)) return false;
    rest_.remove_prefix(start.size());
    return true;
  }

  bool SkipPast(std::string_view end) {
    rest_.remove_prefix(std::min(rest_.find(end), rest_.size()));
    return Skip(end);
  }

  void SkipUntil(std::string_view bytes) {
    const auto stop = std::ranges::find_first_of(rest_, bytes);
    rest_.remove_prefix(stop - rest_.begin());
  }

  // Returns whether the element has content. A quote opens a value only after an '='.
  bool SkipStartTag() {
    SkipUntil(" \t\n\r/>?");
    for (SkipUntil("=/>"); Skip("="); SkipUntil("=/>")) {
      rest_ = TrimLeft(rest_, " \t\n\r");
      if (Skip("\"")) {
        SkipPast("\"");
      } else if (Skip("'")) {
        SkipPast("'");
      }
    }
    return Skip(">");
  }

  void SkipDeclaration() {
    if (Skip("--")) {
      SkipPast("-->");
    } else if (Skip("[CDATA[")) {
      SkipPast("]]>");
    } else if (Skip("DOCTYPE") && rest_.find_first_of(" \t\n\r") == 0) {
      SkipDocumentType();
    } else {
      SkipPast(">");
    }
  }

  void SkipDocumentType() {
    for (size_t brackets = 0; !rest_.empty() && (brackets > 0 || rest_.front() != '>');
         rest_.remove_prefix(1)) {
      if (rest_.front() == '[') ++brackets;
      if (rest_.front() == ']' && brackets > 0) --brackets;
    }
  }

  std::string_view rest_;
};

// Texts are read up to their NUL, which "&#0;" can put in early.
NodePtr CopyRapidxmlNode(const rapidxml::xml_node<char>& source) {
  if (source.type() != rapidxml::node_element) return XNode::createText(source.value());
  NodePtr element = XNode::createNode(source.name());
  XNode::Attributes attributes;
  for (auto* at = source.first_attribute(); at; at = at->next_attribute()) {
    attributes.push_back({at->name(), at->value()});
  }
  element->setAttributes(std::move(attributes));
  for (auto* child = source.first_node(); child; child = child->next_sibling()) {
    element->appendChild(CopyRapidxmlNode(*child));
  }
  return element;
}

void AppendNode(std::string& out, const INode& node, size_t indent, bool pretty) {
  if (node.isText()) return AppendXmlEscaped(out, *node.getValue());
  const auto startLine = [&] {
    if (pretty) out.append("\n").append(indent, ' ');
  };
  startLine();
  out.append("<").append(node.getName());
  for (const XNode::Attribute& attribute : node.attributes()) {
    out.append(" ").append(attribute.name()).append("=\"");
    AppendXmlEscaped(out, attribute.value);
    out += '"';
  }
  out += '>';
  for (const INode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
    AppendNode(out, *child, indent + kIndentStep, pretty);
  }
  if (node.getLastChild() && !node.getLastChild()->isText()) startLine();
  out.append("</").append(node.getName()).append(">");
}

}  // namespace

NodePtr loadXML(std::string_view text) {
  // An element takes three bytes to open, so a short text cannot be too deep.
  if (text.size() > 3 * kMaxXmlDepth && !DepthMeter(text).StaysWithin(kMaxXmlDepth)) return nullptr;
  std::string buffer(text);
  // The parser brings 64 KiB of its own, which is too much for the stack of some hosts' threads.
  const auto document = std::make_unique<rapidxml::xml_document<char>>();
  try {
    document->parse<0>(buffer.data());
  } catch (const rapidxml::parse_error&) {
    return nullptr;
  }
  const auto* first = document->first_node();
  return first ? CopyRapidxmlNode(*first) : XNode::createNode({});
}

std::string writeXML(const INode& node, bool pretty) {
  std::string out;
  AppendNode(out, node, 0, pretty);
  return out;
}

void saveXML(const INode& node, const std::string& path) {
  WriteFile(path, AsBytes(std::string(kDeclaration) + writeXML(node, true)));
}

}  // namespace zuv::port
