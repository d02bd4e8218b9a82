// Tags for the words that the dictionary left untagged: a word of one character by a table of
// single characters, every other word "n".
#pragma once

#include <string_view>

#include "chinese/word.h"

namespace zuv::chinese {

// 的 gives "u", 在 "p", "，" "etc", Ａ "nx"; 长 and every word of three bytes or more "n".
std::string_view PredictTag(std::string_view word);

// Words that already have a tag keep it; the others are tagged from their source text.
void TagUntaggedWords(Sentence& words);

}  // namespace zuv::chinese
