/*
 * Walks a tag's colon-separated fields past the main tag until one equals the attribute exactly.
 */
#include "frontend/pipeline/bases/tag_strings.h"

#include "utilities/ascii.h"

namespace zuv {

bool isAttrInPoSTagString(std::string_view tag, std::string_view attribute) {
  TakeField(tag, ':');
  while (!tag.empty()) {
    if (TakeField(tag, ':') == attribute) return true;
  }
  return false;
}

}  // namespace zuv
