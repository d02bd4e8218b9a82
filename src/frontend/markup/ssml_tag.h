// The syntax of one SSML tag.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "frontend/markup/markup_cursor.h"
#include "frontend/markup/ssml_token.h"

namespace zuv {

struct SsmlAttribute {
  std::string_view name;
  std::optional<std::string_view> value;  // without its quotes
};

class SsmlTag {
 public:
  // Reads the tag whose '<' is at the cursor. What turns out not to be a tag is text, and the
  // cursor then stands on the byte that showed it.
  static std::optional<SsmlTag> Read(MarkupCursor& in);

  SsmlKind kind() const { return kind_; }
  SsmlElement element() const { return element_; }
  std::span<const SsmlAttribute> attributes() const { return {attributes_.data(), count_}; }

  // The value of the first or last attribute of that name which has one.
  std::optional<std::string_view> First(std::string_view name) const;
  std::optional<std::string_view> Last(std::string_view name) const;

 private:
  static constexpr size_t kMostAttributes = 11;  // further ones are read and dropped

  bool ReadClosing(MarkupCursor& in);
  bool ReadOpening(MarkupCursor& in);

  SsmlKind kind_ = SsmlKind::OpeningTag;
  SsmlElement element_ = SsmlElement::Other;
  std::array<SsmlAttribute, kMostAttributes> attributes_;
  size_t count_ = 0;
};

}  // namespace zuv
