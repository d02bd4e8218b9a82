/*
 * Builds a sentence's markup by appending to one string, escaping values as they go in; a word's
 * tag stays open from OpenWord until CloseWord, which is why its attributes must come in between.
 */
#include "frontend/output/xml_builder.h"

#include <utility>

#include "utilities/xml_escape.h"

namespace zuv {

std::string XmlAttribute(std::string_view name, std::string_view value) {
  std::string attribute(name);
  attribute += "=\"";
  AppendXmlEscaped(attribute, value);
  attribute += '"';
  return attribute;
}

XmlBuilder::XmlBuilder(std::string_view sentenceAttributes) {
  markup_.append("<s").append(sentenceAttributes).append(">\n");
}

void XmlBuilder::OpenWord(std::string_view text) {
  markup_ += " <div";
  AddAttribute("text", text);
}

void XmlBuilder::AddAttribute(std::string_view name, std::string_view value) {
  markup_ += ' ';
  markup_ += XmlAttribute(name, value);
}

// The temporary string converts to a string_view, so this reaches the other overload and does not
// call itself.
void XmlBuilder::AddAttribute(std::string_view name, int64_t value) {
  AddAttribute(name, std::to_string(value));
}

// The leading ">" ends the tag that OpenWord began.
void XmlBuilder::CloseWord(std::string_view alias, std::string_view text) {
  markup_ += ">\n  <phoneme";
  AddAttribute("alias", alias);
  markup_ += " alphabet=\"custom\">";
  AppendXmlEscaped(markup_, text);
  markup_ += "</phoneme>\n </div>\n";
}

void XmlBuilder::AddBreak(uint32_t milliseconds, char after) {
  markup_ += " <break";
  AddAttribute("time", std::to_string(milliseconds) + "ms");
  markup_ += "/>";
  markup_ += after;
}

// Moves the markup out, so the builder is spent afterwards.
std::string XmlBuilder::Finish() && { return std::move(markup_ += "</s>\n"); }

}  // namespace zuv
