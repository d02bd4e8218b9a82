/*
 * Finds a phone's viseme by searching a table of letter groups for the phone's first character.
 */
#include "port/modules/psola/visemes.h"

#include "utilities/ascii.h"

namespace zuv::port::PSOLA {

uint16_t VisemeOf(std::string_view bareName) {
  constexpr std::string_view kPhonesOfViseme[] = {
      "",  "@V{",  "Aa", "OQo", "Ee", "3",  "HIJijy", "Uuw", "Y",    "C",    "B",
      "W", "GXhx", "Rr", "Ll",  "sz", "SZ", "DT",     "fv",  "Ndnt", "cgkq", "Mbmp"};
  if (bareName.empty()) return 0;
  // A group's position is its viseme number, so "f" gives 18, and reordering the table would
  // renumber the visemes.
  for (uint16_t viseme = 0; viseme < std::size(kPhonesOfViseme); ++viseme) {
    if (Contains(kPhonesOfViseme[viseme], bareName.front())) return viseme;
  }
  return 0;
}

}  // namespace zuv::port::PSOLA
