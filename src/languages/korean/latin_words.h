// Latin words inside Korean text, written in Hangul before they are tagged: from the word lists
// where they stand there ("TV" is 티비), else by letter-to-sound rules whose sounds are jamo codes.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// The text with each run of ASCII letters and apostrophes in Hangul; nothing when it has none.
std::optional<std::string> LatinInHangul(const CLanguageData& data, std::string_view text);

// Jamo codes as syllables: "1a4" is 간, and a consonant without a vowel gets ㅡ: "S" is 트.
std::string JasoCodesToSyllables(std::string_view codes);

}  // namespace zuv::korean
