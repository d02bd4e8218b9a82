/*
 * Stores phones in slots numbered by id, beside a map that leads from language, alphabet and name
 * back to the id. Silence stays out of that map, which is why it is found under any language and
 * alphabet. Stress is read from the spelling of a name alone, without the set.
 */
#include "port/database/phone_set.h"

#include <algorithm>

#include "utilities/ascii.h"

namespace zuv::port {
namespace {

bool EndsInStressDigit(std::string_view name) {
  return name.size() > 1 && IsAsciiDigit(name.back());
}

}  // namespace

void PhoneSet::add(PhoneId id, const TPhone& phone, TPhoneInfo info) {
  if (find(phone.name, phone.language, phone.alphabet) != kNoPhone) return;
  if (phone.name == kSilenceName) {
    silence_ = id;
  } else {
    ids_[{phone.language, phone.alphabet}][phone.name] = id;
  }
  longestName_ = std::max(longestName_, phone.name.size());
  // Also fills the slots of ignored phones: if 1 was ignored after 0, adding 2 puts this phone in
  // both 1 and 2.
  phones_.resize(id + 1, phone);
  infos_.resize(id + 1, info);
}

PhoneId PhoneSet::find(std::string_view name, uint8_t language, uint8_t alphabet) const {
  if (name == kSilenceName) return silence_;
  const auto names = ids_.find({language, alphabet});
  if (names == ids_.end()) return kNoPhone;
  const auto found = names->second.find(name);
  return found == names->second.end() ? kNoPhone : found->second;
}

PhoneId PhoneSet::takePrefix(std::string_view& text, uint8_t language, uint8_t alphabet) const {
  std::string_view name = text.substr(0, longestName_);
  // Tries the longest candidate first and shortens it from the end: with "a" and "aI" in the set,
  // "aIb" gives "aI" and leaves "b".
  for (name = name.substr(0, name.find('|')); !name.empty(); name.remove_suffix(1)) {
    if (const PhoneId id = find(name, language, alphabet); id != kNoPhone) {
      text.remove_prefix(name.size());
      return id;
    }
  }
  return kNoPhone;
}

unsigned StressOfPhoneName(std::string_view name) {
  if (name.empty()) return 0;
  if (Contains(name, '\'') || static_cast<uint8_t>(name.front()) >= 0x80) return 1;
  return EndsInStressDigit(name) ? name.back() - '0' : 0;
}

std::string BarePhoneName(std::string_view name) {
  std::string bare(name);
  std::erase_if(bare, [](char c) { return c == '\'' || c == '%'; });
  // Comes after the marks are gone, so "a2%" loses its digit too, while a lone "2" is kept as the
  // name.
  if (EndsInStressDigit(bare)) bare.pop_back();
  return bare;
}

}  // namespace zuv::port
