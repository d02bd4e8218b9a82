// Devanagari in the IT3 romanisation, in which a consonant letter is written with its inherent
// vowel unless a vowel sign or the virama follows: कमल is "kamala", क्या is "kyaa".
#pragma once

#include <string>
#include <string_view>

namespace zuv::hindi {

// Characters outside U+0900 to U+097F are left out.
std::string ToIT3(std::string_view devanagari);

}  // namespace zuv::hindi
