// How unlike the phones of a voice are, for finding a stand-in when a diphone was never recorded.
#pragma once

#include <array>
#include <map>
#include <string_view>

#include "port/database/phone_set.h"

namespace zuv::port {

// What the distance is used for: standing in for a diphone's right phone, or for its left one.
enum class PhoneDistanceType { AsRightPhone, General, AsLeftPhone };

class TPhoneDistances {
 public:
  using Row = std::map<PhoneId, std::array<float, 3>>;  // by PhoneDistanceType

  // Reads blocks of "<language> <alphabet> <n>", n names and three n x n matrices, up to the first
  // word that does not fit. Names that the voice lacks are all entered as kNoPhone, whose row is
  // the one for a half phone with no neighbour.
  TPhoneDistances(std::string_view text, const PhoneSet& phones);

  // Null for a phone that has none.
  const Row* row(PhoneId from) const;

 private:
  std::map<PhoneId, Row> rows_;
};

}  // namespace zuv::port
