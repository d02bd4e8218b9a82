// Where the Chinese classes send a produced text: Han text to the dictionary search, Latin
// letters to the Latin-word reader. A text marked as a web address is cut at its blanks first,
// and each piece goes its own way: "[[URL_START]]www 百度 com".
#pragma once

#include "languages/chinese/han_words.h"
#include "languages/common/latin_words.h"

namespace zuv {

struct ChineseNewWordPolicy {
  const HanWordPolicy& han;
  const LatinWordPolicy& latin;
  _eTypeLanguage language;
  bool cutsAddresses = true;
  bool apostropheIsLatin = true;  // a piece "'s" is read as Latin
};

inline constexpr std::string_view kAddressMark = "[[URL_START]]";

// Tokens other than Han and Latin make no words: a break before the first word is dropped.
_eTypeResult AddChineseNewWords(CUtterance& utterance, const CLanguageData& data,
                                const _sTypeParameterForAddNewWords& parameters,
                                const ChineseNewWordPolicy& policy);

}  // namespace zuv
