// The letters of Vietnamese as the front end meets them: a base letter with at most one vowel mark
// and one tone mark, precomposed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv::vietnamese {

// The byte length of the letter that `text` starts with (1 to 3), or 0 if it starts with none.
// '_', which joins the syllables of a word, counts as a letter.
size_t LetterLength(std::string_view text);

// The syllable in small letters, up to the first character that is neither a Vietnamese letter
// nor a capital of one: "ĐẶNG" gives "đặng", "Hà-Nội" gives "hà" and the rest as it stands.
std::string LowerSyllable(std::string_view syllable);

// Whether the full stop after `text` ends the sentence rather than an abbreviation ("Dr.", "vs.").
bool FullStopEndsSentence(std::string_view text);

}  // namespace zuv::vietnamese
