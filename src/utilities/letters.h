// The plain forms of accented and variant letters, and letters put together from combining marks.
#pragma once

#include <optional>
#include <string_view>

namespace zuv {

// The one or two ASCII letters that an accented Latin letter is read as ("É" E, "ß" ss, "č" ch);
// empty if it has none.
std::string_view BasicLatinLetters(char32_t codePoint);

// The standard letter or digit for an Arabic variant or presentation form.
std::optional<char32_t> StandardArabicLetter(char32_t codePoint);

// A Western European letter from its base and a combining mark.
std::optional<char32_t> CombineLatin(char32_t base, char32_t mark);

// A Vietnamese vowel from its base and a combining tone mark.
std::optional<char32_t> CombineVietnamese(char32_t base, char32_t toneMark);

}  // namespace zuv
