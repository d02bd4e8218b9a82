// Turns a pronunciation that SSML gives in IPA or X-SAMPA into the language's own phonemes.
#pragma once

#include <optional>
#include <string>

#include "frontend/markup/ssml_token.h"

namespace zuv {

class CLanguageData;

// Each name is followed by a blank, and unknown symbols are left out. Any other alphabet is taken
// to be the names themselves. Nothing if the language lacks the set for the alphabet.
std::optional<std::string> ToPhonemeNames(const SsmlPhonemes& phonemes, const CLanguageData& data);

}  // namespace zuv
