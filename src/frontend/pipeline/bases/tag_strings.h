// The tagger's full tags, such as "NOUN:masc:sing": a main tag and any number of attributes.
#pragma once

#include <string_view>

namespace zuv {

constexpr std::string_view MainPoSTag(std::string_view tag) { return tag.substr(0, tag.find(':')); }

// Compares as many bytes as the tag's main tag has, so "V" passes for "VERB". An empty one passes
// for nothing.
constexpr bool IsMainPoSTag(std::string_view tag, std::string_view main) {
  return !MainPoSTag(tag).empty() && main.starts_with(MainPoSTag(tag));
}

// The main tag is not an attribute.
bool isAttrInPoSTagString(std::string_view tag, std::string_view attribute);

}  // namespace zuv
