// Compiles the kana dictionary of a Japanese voice, which the language class reads from the
// additional section (see languages/japanese/kana_dictionary.h):
//
//     costs 100 2000                 # the floor and ceiling of the words' costs
//     class noun 33 40               # a word class, its attribute and the cost of an unknown kana
//     class particle 97 90
//     after start noun 10            # the cost of a class after another; "start" and "end" stand
//     after noun particle 5          # for the sentence's ends, and a pair not given costs 0
//     word ねこ noun 128              # a word of one to six kana and its cost, 0 to 255
//
// Entries may be written in hiragana or katakana; they are stored sorted as the reader searches.
#pragma once

#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

Bytes CompileKanaDictionary(std::string_view source);

}  // namespace zuv::voicekit
