// The phonetic string of a sentence: Hanyu Pinyin with tone marks, one group of syllables per
// word, ended by the sentence's closing punctuation or a line break. "n ii3 h ao3" gives nǐhǎo.
#pragma once

#include <string>
#include <string_view>

#include "chinese/word.h"

namespace zuv::chinese {

// `words` as the labels were made from them; `lastCharacter` is the text's last UTF-8 character.
std::string PhoneticString(const Sentence& words, std::string_view lastCharacter);

// The bytes of the last UTF-8 character of a text (at most seven).
std::string_view LastCharacter(std::string_view utf8);

}  // namespace zuv::chinese
