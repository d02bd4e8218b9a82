/*
 * Copies the text byte by byte, so UTF-8 sequences pass unchanged, and the ampersand of an
 * existing entity is escaped again.
 */
#include "utilities/xml_escape.h"

namespace zuv {

void AppendXmlEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace zuv
