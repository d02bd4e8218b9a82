// Whether a label's phone is one that must, or must not, be voiced. The class overrules the voicing
// that the model predicts.
#pragma once

#include <string_view>

#include "zuv/locale.h"

namespace zuv {

enum class _etypeVOICE {
  Vowel = 0,  // always voiced, as are some consonants
  Unvoiced = 1,
  Voiced = 2,  // left to the model
};

// The phone is what follows the label's first '-'. Only Korean and US English voices have classes;
// every phone of the others is Voiced.
_etypeVOICE GetVocalSound(_eTypeLanguage language, std::string_view label);

_etypeVOICE GetVocalSound_KOREAN(std::string_view label);
_etypeVOICE GetVocalSound_USENGLISH(std::string_view label);
_etypeVOICE GetVocalSound_SPANISH(std::string_view label);

}  // namespace zuv
