// The rows behind letters.h, for the C calls that hand out pointers to them. Null means no row.
#pragma once

#include "zuv/unicode.h"

namespace zuv {

const _TypeBasicLatinRow* FindBasicLatinRow(char32_t codePoint);
const _TypeArabicRow* FindArabicRow(char32_t codePoint);
const uint32_t* FindVietnameseLetter(char32_t base, char32_t toneMark);

}  // namespace zuv
