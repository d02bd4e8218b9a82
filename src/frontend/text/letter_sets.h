// Writes a letter as the language can read it: as it is if the lexer mode keeps it, else as its
// plain form, and as a blank if it has none.
#pragma once

#include <string>

#include "frontend/text/lexer_mode.h"

namespace zuv {

void AppendLatinLetter(std::string& out, char32_t letter, _eTypeLexerMode mode);
void AppendArabicLetter(std::string& out, char32_t letter, _eTypeLexerMode mode);

}  // namespace zuv
