// Pronunciations as phoneme names between blanks, the form in which the letter-to-sound models of
// several Asian classes hand them on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frontend/data/language_data.h"

namespace zuv {

// Each id's name and a blank; an id without a name gives nothing.
template <typename Ids>
std::string ConverToPhoneticString(const CPhonemeSet& phonemes, const Ids& ids) {
  std::string names;
  for (const PhonemeId id : ids) {
    const std::string_view name = phonemes.NameOf(id).value_or("");
    if (!name.empty()) names.append(name).append(" ");
  }
  return names;
}

// The names of the characters of `text` from the reading table; one it lacks is silent.
std::string SpellNames(const CLanguageData& data, std::string_view text);

// An English word inside Asian text: a single letter from the reading table, else the first of
// `lexicons` that knows it, else the letter-to-sound model. Anything it gives ends with " . ",
// which closes the word's last syllable.
std::string G2P_English(const CLanguageData& data, std::string_view text,
                        std::span<const CG2PLexicon* const> lexicons);

}  // namespace zuv
