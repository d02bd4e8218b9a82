// Hangul inside Hindi text, read letter by letter with the nearest Hindi sounds: 한국 is
// "h a n g u g".
#pragma once

#include <string>
#include <string_view>

#include "frontend/utterance/utterance.h"

namespace zuv::hindi {

// Phoneme names, each followed by a blank; a letter without a sound writes only its blank.
// Characters that are no Hangul syllables write nothing.
std::string ReadHangul(std::string_view text);

// Gives every Hangul word its reading as the text to say.
void ReadHangulWords(CUtterance& utterance);

}  // namespace zuv::hindi
