// Word to phones: every word gets its syllable string and, cut from it, its phone string.
//
// Chinese characters are read, in this order, from a table of whole words, a table of characters
// with one reading, and the reading by part of speech. Words in full-width Latin letters are
// English and take the English road.
#pragma once

#include <string>
#include <string_view>

#include "chinese/english_words.h"
#include "chinese/word.h"

namespace zuv::chinese {

void ConvertWordsToPhones(Sentence& words, const EnglishReader& english);

// The phones of a syllable string: a unit of four characters is an initial and a toned final
// ("aab2" gives "a ab2 "), any other unit is one phone. The phones end at the first empty unit, the
// place of a character without a reading: "Ａ中" gives none, "中Ａ" those of 中.
std::string SplitSyllables(std::string_view syllables);

}  // namespace zuv::chinese
