// Words in Greek, Cyrillic or Devanagari letters, for which the data may have lexicons and
// letter-to-sound models of their own.
#pragma once

#include "frontend/utterance/utterance.h"

namespace zuv {
class CLanguageData;
}

namespace zuv::english {

// Whether Greek letters are read as words, and not by their names.
bool ReadsGreekWords(const CLanguageData& data);

// Gives such a word its phonemes and marks it G2PKind::Given. False for any other word, and for
// one that these sources do not know.
bool PronounceForeignWord(CWord& word, CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::english
