// The Turkish letters that plain folding gets wrong: I and İ are two letters with two small forms.
#pragma once

#include <string>
#include <string_view>

namespace zuv::turkish {

// "IŞIK" becomes "ışık" and "İSTANBUL" "istanbul"; other letters outside ASCII stay as they are.
std::string Letter2Lower(std::string_view text);

// The letters at the end of `text`: ASCII ones and the twelve of Turkish beyond it.
std::string_view FinalLetters(std::string_view text);

}  // namespace zuv::turkish
