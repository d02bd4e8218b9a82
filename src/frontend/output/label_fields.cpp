/*
 * Adjusts and prints the fields of a label. A dialect's rules and the tag splitting change the
 * values in place, and LabelLayout then copies its text, replacing each braced name by the field's
 * value.
 */
#include "frontend/output/label_fields.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace zuv {

void LabelValue::AppendTo(std::string& label) const {
  if (isNumber()) {
    // Room for ten digits and a minus sign; to_chars writes no terminator, so its end pointer
    // gives the length.
    char digits[std::numeric_limits<int>::digits10 + 2];
    label.append(digits, std::to_chars(digits, std::end(digits), number_).ptr);
  } else {
    label += missing() ? "x" : name_;
  }
}

void ApplyRules(std::span<const FieldRule> rules, LabelFields& fields) {
  for (const FieldRule& rule : rules) {
    // Visits the set bits from the lowest up, each bit number being a field's index; `bits & (bits
    // - 1)` clears the lowest.
    for (uint64_t bits = rule.fields.bits(); bits != 0; bits &= bits - 1) {
      LabelValue& value = fields[std::countr_zero(bits)];
      if (value.isNumber()) {
        value = std::clamp(value.number() + rule.add, 0, rule.most);
      } else if (value.missing()) {
        value = rule.ifMissing;
      }
    }
  }
}

void SplitCompoundTags(LabelFields& fields) {
  using namespace field;
  constexpr size_t kNone = std::string_view::npos;
  // All three names are read before any is replaced. If both words are compound, d1 ends as the
  // first half of the current tag.
  const std::string_view previous = fields[d1].name();
  const std::string_view current = fields[e1].name();
  const std::string_view next = fields[f1].name();
  if (const size_t dash = previous.find('-'); dash != kNone) fields[d1] = previous.substr(dash + 1);
  if (const size_t dash = current.find('-'); dash != kNone) {
    fields[d1] = current.substr(0, dash);
    fields[e1] = current.substr(dash + 1);
  }
  if (const size_t dash = next.find('-'); dash != kNone) fields[f1] = next.substr(0, dash);
}

void LabelLayout::Print(const LabelFields& fields, std::string& label) const {
  label.clear();
  for (size_t at = 0; at < text_.size();) {
    const char c = text_[at++];
    if (c == '{') {
      // ReadField also moves `at` past the closing brace.
      fields[ReadField(at)].AppendTo(label);
    } else {
      label += c;
    }
  }
}

}  // namespace zuv
