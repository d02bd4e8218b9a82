// Between XML text and the document tree.
#pragma once

#include <string>
#include <string_view>

#include "port/xml/node.h"

namespace zuv::port {

// Trees are copied, written and destroyed by recursion, so their depth has a limit.
inline constexpr size_t kMaxXmlDepth = 1024;

// The first top-level node of `text`; a nameless element if it has none. Null if the text is
// malformed or nested deeper than kMaxXmlDepth. Comments, declarations and white space between tags
// make no nodes.
NodePtr loadXML(std::string_view text);

// Every element gets an end tag. With `pretty`, each starts a new, indented line.
std::string writeXML(const INode& node, bool pretty = false);

// Writes a declaration and the indented tree. A file that cannot be written is skipped.
void saveXML(const INode& node, const std::string& path);

}  // namespace zuv::port
