// The small word-level rules of the Malay front end.
#pragma once

#include <string>
#include <string_view>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv {
class CLanguageData;
}

namespace zuv::malay {

// Malay's vowels have fixed ids: 0x1101 to 0x1112.
constexpr bool IsMalayVowel(PhonemeId id) { return id >= 0x1101 && id <= 0x1112; }

// Two or three capitals A to Z without a vowel: "KL" is spelled, "KLA" and "Kl" are not.
bool IsSpelledAcronym(std::string_view text);

// The names of the characters of `text`, spelled in order for as long as the pronounceability
// automaton has a move; without the automaton all of them, without a reading table none.
std::string SpellWithAutomaton(const CLanguageData& data, std::string_view text);

// Marks a lone consonant's name with "_", as the phoneme set names them when spelled: "s a y a"
// becomes "s_ a y_ a" and "ng" "n_g_"; "kh", a marked name and "aw" stay.
std::string convertToPhonemeFormat(std::string_view names);

}  // namespace zuv::malay
