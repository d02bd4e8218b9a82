// Letters as single bytes, by which the letter-to-sound models index their tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zuv/locale.h"

namespace zuv {

// As UTF8_GetLowerCase_ISO8859: removes a letter from `rest` and returns its lower-case byte in the
// ISO 8859 page that has it. A character outside those pages comes out byte by byte or as 0, and an
// empty text as 0.
uint8_t TakeCodePageByte(std::string_view& rest, _eTypeLanguage language);

// The bytes of a whole text.
std::string ToCodePage(std::string_view text, _eTypeLanguage language);

}  // namespace zuv
