// Writes the lexicon whose words and pronunciations are strings of shared pieces
// (CG2PLexicon_opt256).
#pragma once

#include "voicekit/language/sections.h"

namespace zuv::voicekit {

// Throws std::runtime_error for more than 256 different phonemes, or for a word that needs more
// than 255 pieces or readings.
Bytes WriteCompactLexicon(std::vector<LexiconEntry> entries, bool caseSensitive = false);

}  // namespace zuv::voicekit
