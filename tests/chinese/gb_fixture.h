// Chinese text for tests: written in UTF-8, compared in GB, with "|" standing for a run's mark.
#pragma once

#include <string>
#include <string_view>

#include "chinese/gb_text.h"
#include "utilities/chinese.h"

namespace zuv::test {

inline std::string Gb(std::string_view utf8) {
  std::string gb = ToGb18030(utf8);
  for (char& c : gb) {
    if (c == '|') c = '\xFF';
  }
  return gb;
}

// The full-width GB form of an ASCII text: "12" becomes "１２".
inline std::string FullWidthGb(std::string_view ascii) {
  std::string gb;
  for (const char c : ascii) gb += chinese::FullWidth(c);
  return gb;
}

}  // namespace zuv::test
