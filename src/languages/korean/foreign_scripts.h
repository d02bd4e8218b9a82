// Hanja and kana inside Korean text, given a Hangul text before their words are made: 漢字 reads
// 한자, and かな is read as kana and then written in Hangul.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// Makes the words of a Hanja or kana token from its Hangul text, tagged 't' unless the pattern
// gave a tag. Other tokens are left to the default.
_eTypeResult AddForeignScriptWords(CUtterance& utterance, const CLanguageData& data,
                                   const _sTypeParameterForAddNewWords& parameters);

}  // namespace zuv::korean
