/*
 * Reads node attributes as text, flags, numbers, phones and pause types, and writes numbers back
 * as text. The typed readers go through TextAttribute(), which turns a null node or an absent
 * attribute into empty text, so they need just one test before falling back.
 */
#include "port/modules/attributes.h"

#include <fmt/format.h>

#include <array>

#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

// By PauseType
constexpr std::array<std::string_view, 6> kPauseTypeNames = {
    "", "comma", "affirmative", "question", "whquestion", "exclamation"};

}  // namespace

std::string_view TextAttribute(const INode* node, Name name) {
  return node ? node->getAttribute(name).value_or("") : "";
}

bool BoolAttribute(const INode* node, Name name, bool fallback) {
  const std::string_view text = TextAttribute(node, name);
  // The fallback covers empty text alone; other text is judged by IsTrue(), whatever the fallback.
  return text.empty() ? fallback : IsTrue(text);
}

int IntAttribute(const INode* node, Name name, int fallback) {
  const std::string_view text = TextAttribute(node, name);
  return text.empty() ? fallback : IntegerValue(text);
}

float FloatAttribute(const INode* node, Name name) {
  const std::string_view text = TextAttribute(node, name);
  return text.empty() ? 0 : LeadingFloat(text).value;
}

PhoneId PhoneAttribute(const INode* node, Name name) {
  const int id = IntAttribute(node, name, kNoPhone);
  // The range is checked while the number is still an int, before it becomes a PhoneId.
  return id >= 0 && id < kNoPhone ? id : kNoPhone;
}

void SetFixedAttribute(INode& node, Name name, float value, int decimals) {
  constexpr size_t kLongestNumber = 31;
  // With 2 decimals, 2.5 is written as "2.50".
  node.setAttribute(name, fmt::format("{:.{}f}", value, decimals).substr(0, kLongestNumber));
}

PauseType ParsePauseType(std::string_view type) {
  for (size_t i = 0; i < kPauseTypeNames.size(); ++i) {
    // The index is the enum value, so the table must keep PauseType's order.
    if (EqualsIgnoringAsciiCase(type, kPauseTypeNames[i])) return static_cast<PauseType>(i);
  }
  return PauseType::None;
}

std::string_view PauseTypeName(PauseType type) {
  // at() throws std::out_of_range for a value beyond the table.
  return kPauseTypeNames.at(static_cast<size_t>(type));
}

}  // namespace zuv::port
