// The string functions of the French rules: folded texts, first letters, and numbers in words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuv::french {

// Lower-cased ASCII, and Latin letters without their accents: "Élève" eleve, "Œuvre" oeuvre. Other
// characters of two bytes, and all of three or four, are dropped, as is a stray continuation byte.
std::string LowerAndUnaccent(std::string_view text);

// The first byte is a, e, i, o, u or y in either case; accented letters are not asked about, as the
// texts are unaccented.
bool IsFirstLetterVowel(std::string_view text);
bool IsFirstLetterVowelOrH(std::string_view text);

// The trimmed pieces between separators, leaving out the empty ones.
std::vector<std::string_view> SplitTrimmed(std::string_view text, char separator);

// A number word, or several joined by blanks, hyphens and "et": "vingt-deux", "vingt et un",
// "quatre-vingt-dix". Not digits, and not an ordinal such as "vingtième".
bool IsNumberWord(std::string_view text);

}  // namespace zuv::french
