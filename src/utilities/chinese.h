// The two forms of Chinese characters, and the GB encoding that the Mandarin module works on.
#pragma once

#include <string>
#include <string_view>

namespace zuv {

// A character without another form comes back as it is.
char32_t ToTraditional(char32_t codePoint);
char32_t ToSimplified(char32_t codePoint);

// ASCII and two-byte GB18030 codes, with Traditional characters made Simplified. Characters without
// such a code are dropped.
std::string ToGb18030(std::string_view utf8);

}  // namespace zuv
