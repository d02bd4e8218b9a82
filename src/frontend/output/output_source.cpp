/*
 * Looks up names and voice properties for the writers and turns a failed lookup into the caller's
 * fallback or an empty optional.
 */
#include "frontend/output/output_source.h"

#include "frontend/data/language_data.h"
#include "voice/property.h"

namespace zuv {

std::string_view OutputSource::PhoneName(PhonemeId id, std::string_view ifUnnamed) const {
  return data.labelSet().NameOf(id).value_or(ifUnnamed);
}

std::string_view OutputSource::TagName(uint8_t tag, std::string_view ifUnnamed) const {
  return data.posTagSet().NameOf(tag).value_or(ifUnnamed);
}

std::optional<std::string_view> OutputSource::Property(std::string_view key) const {
  // A source without properties acts like one that lacks the key. The pointer is tested below
  // because a string_view must not be built from null.
  const char* value = properties ? properties->GetProperty(key) : nullptr;
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace zuv
