/*
 * Parses one tag at the cursor into its kind, element and attributes, with names and values as
 * views into the input. Read picks the closing or opening form; a failure leaves the cursor past
 * the '<', so the caller can go on searching from there. First and Last then look values up,
 * passing over attributes that have none.
 */
#include "frontend/markup/ssml_tag.h"

namespace zuv {
namespace {

constexpr std::string_view kElementSigns = "_-";
constexpr std::string_view kAttributeSigns = "_-:";

// The names follow the order of SsmlElement, shifted by one for Other: phoneme is at 6 and gives
// 7. A new element has to go into both at the same place.
SsmlElement ElementNamed(std::string_view name) {
  static constexpr std::string_view kNames[] = {"audio", "break",  "emphasis", "express-as",
                                                "lang",  "p",      "phoneme",  "prosody",
                                                "s",     "say-as", "sub",      "voice"};
  const auto found = std::ranges::find(kNames, name);
  return found == std::end(kNames) ? SsmlElement::Other
                                   : static_cast<SsmlElement>(found - kNames + 1);
}

// X-SAMPA writes stress as a double quote, so in phonemes only one before ' ' or '>' closes.
std::optional<std::string_view> ReadValue(MarkupCursor& in, bool holdsPhonemes) {
  if (!in.Take("\"")) return std::nullopt;
  const size_t begin = in.position();
  while (in.SkipTo('"')) {
    // Taken before the quote is consumed, so the value ends just short of it. If a phoneme value
    // turns out to go on, the next round measures again from the same begin and so includes this
    // quote.
    const std::string_view value = in.since(begin);
    in.Take("\"");
    if (!holdsPhonemes || in.rest().starts_with(' ') || in.rest().starts_with('>')) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SsmlTag> SsmlTag::Read(MarkupCursor& in) {
  SsmlTag tag;
  in.Take("<");
  if (in.Take("/") ? tag.ReadClosing(in) : tag.ReadOpening(in)) return tag;
  return std::nullopt;
}

bool SsmlTag::ReadClosing(MarkupCursor& in) {
  kind_ = SsmlKind::ClosingTag;
  const std::string_view name = in.TakeName(kElementSigns);
  if (name == "speak") {
    element_ = SsmlElement::SpeakEnd;
    // Spaces before the '>' are accepted for the root alone.
    in.SkipSpaces();
  } else {
    element_ = ElementNamed(name);
  }
  return !name.empty() && in.Take(">");
}

bool SsmlTag::ReadOpening(MarkupCursor& in) {
  in.SkipSpaces();
  if (in.atEnd() || !IsAsciiLetter(in.rest().front())) return false;
  element_ = ElementNamed(in.TakeName(kElementSigns));

  // Each attribute needs space before it, so a="1"b="2" ends the loop at b and the tag then fails
  // for want of a '>'.
  for (bool separated = in.SkipSpaces(); separated;) {
    SsmlAttribute attribute{in.TakeName(kAttributeSigns), std::nullopt};
    if (attribute.name.empty()) break;
    separated = in.SkipSpaces();
    if (in.Take("=")) {
      in.SkipSpaces();
      attribute.value = ReadValue(in, attribute.name == "ph");
      if (!attribute.value) return false;
      separated = in.SkipSpaces();
    }
    // Attributes past the limit must still be parsed to find the end of the tag.
    if (count_ < kMostAttributes) attributes_[count_++] = attribute;
  }
  if (in.Take("/")) kind_ = SsmlKind::EmptyTag;
  return in.Take(">");
}

std::optional<std::string_view> SsmlTag::First(std::string_view name) const {
  for (const SsmlAttribute& attribute : attributes()) {
    if (attribute.name == name && attribute.value) return attribute.value;
  }
  return std::nullopt;
}

std::optional<std::string_view> SsmlTag::Last(std::string_view name) const {
  std::optional<std::string_view> value;
  for (const SsmlAttribute& attribute : attributes()) {
    if (attribute.name == name && attribute.value) value = attribute.value;
  }
  return value;
}

}  // namespace zuv
