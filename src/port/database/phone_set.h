// The phones of a voice, found by id or by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "port/database/kvx_format.h"

namespace zuv::port {

// A voice has one phone of this name, whatever language and alphabet it is asked for in.
inline constexpr std::string_view kSilenceName = "_";

struct TPhone {
  uint8_t language = 0;
  uint8_t alphabet = 0;
  std::string name;
};

// The classes that a phone belongs to.
struct TPhoneInfo {
  enum Class : uint32_t {
    kVoiced = 1 << 0,
    kVowel = 1 << 1,
    kPlosive = 1 << 2,
    kNasal = 1 << 3,
    kDental = 1 << 4,
    kFricative = 1 << 5,
    kPalatal = 1 << 6,
    kRhotic = 1 << 7,
    kSilence = 1 << 8,
  };

  uint32_t classes = 0;

  bool voiced() const { return classes & kVoiced; }
  bool vowel() const { return classes & kVowel; }
  bool silence() const { return classes & kSilence; }
};

class PhoneSet {
 public:
  // Enters a phone under `id`, which must be above every id so far. A phone that the set already
  // has is ignored, and the next one added fills its slot too.
  void add(PhoneId id, const TPhone& phone, TPhoneInfo info);

  size_t size() const { return phones_.size(); }
  bool contains(PhoneId id) const { return id < size(); }

  // `id` must be in the set.
  const TPhone& phone(PhoneId id) const { return phones_[id]; }
  // An id outside the set has an empty name and no classes.
  const char* name(PhoneId id) const { return contains(id) ? phones_[id].name.c_str() : ""; }
  TPhoneInfo info(PhoneId id) const { return contains(id) ? infos_[id] : TPhoneInfo{}; }

  PhoneId find(std::string_view name, uint8_t language, uint8_t alphabet) const;
  // The phone with the longest name that `text` starts with, not looking past a '|'. The name is
  // taken off `text`; without such a phone `text` stays as it is.
  PhoneId takePrefix(std::string_view& text, uint8_t language, uint8_t alphabet) const;

 private:
  using Names = std::map<std::string, PhoneId, std::less<>>;

  std::map<std::pair<uint8_t, uint8_t>, Names> ids_;  // by language and alphabet
  PhoneId silence_ = kNoPhone;
  size_t longestName_ = 0;
  std::vector<TPhone> phones_;
  std::vector<TPhoneInfo> infos_;
};

// The stress that a phone's name shows: 1 for "'a" or a name that starts outside ASCII, the digit
// for "a2", otherwise 0.
unsigned StressOfPhoneName(std::string_view name);

// The name without its stress marks: apostrophes, percent signs and a last digit.
std::string BarePhoneName(std::string_view name);

}  // namespace zuv::port
