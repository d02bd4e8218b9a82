// Italian stress after syllabification, syntactic gemination ("a casa" is said "a kkasa"), and the
// place of a final n before the next word.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "frontend/data/language_data.h"
#include "languages/romance/italian_words.h"
#include "languages/romance/phoneme_names.h"

namespace zuv::italian {

struct StressContext {
  CUtterance& utterance;
  const CLanguageData& data;
  const PhonemeNames& names;
  const WordTags& tags;
  const std::unordered_map<const CWord*, std::string>& separators;
  std::function<bool(const CWord&)> inLexicons;
  std::function<bool(char32_t)> isVowelLetter;
};

// One stress for each word that should have one: several are cut to one, monosyllables and words
// outside the lexicons get theirs, clitics lose theirs, number words get theirs right.
void SettleStress(const StressContext& context);

// Lengthens the first consonant of a word after a word that calls for it.
void GeminateAfterTriggers(const StressContext& context);

// "un po", "con Carlo": a final n takes the place of a following labial or velar.
void AssimilateFinalNasals(CUtterance& utterance);

}  // namespace zuv::italian
