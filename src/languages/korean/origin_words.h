// Greek, Cyrillic and Devanagari words inside Korean text, written in Hangul through English
// sounds: a tree gives the sounds of the word, or of each letter when it is spelled, else the
// letter-to-sound model of its script does; the tree of English sounds in jamo writes them.
#pragma once

#include <string>

#include "frontend/data/language_data.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// The language types that the lexer gives these scripts' tokens.
inline constexpr uint16_t kGreekType = 17, kCyrillicOrDevanagariType = 30;

// Whether the data can read such words at all.
bool ReadsOriginWords(const CLanguageData& data);

// Appends the Hangul of `text`, which `token` begins; nothing when the data lack a stage.
_eTypeResult OriginWordInHangul(const CLanguageData& data, const CToken& token,
                                std::string_view text, uint16_t type, bool perCharacter,
                                std::string& out);

// Makes the words of such a token from its Hangul; spelled, it is read letter by letter.
_eTypeResult AddOriginWords(CUtterance& utterance, const CLanguageData& data,
                            const _sTypeParameterForAddNewWords& parameters);

}  // namespace zuv::korean
