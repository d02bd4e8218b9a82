// Full stops that end no sentence in the European languages: after an abbreviation of the word
// lexicon, and inside an initialism written with stops.
#pragma once

#include <string_view>

namespace zuv {

class CLexicon;

// Whether `text` ends with a letter, a stop and a letter, as "z.B" and "e.g" do. Letters are ASCII.
bool EndsWithInitialism(std::string_view text);

// Whether the last word of `text`, which lacks its full stop, is one of the abbreviations in lists
// 2 and 3 of the word lexicon. The word runs from the last blank, so "(cf" keeps its parenthesis.
bool EndsWithAbbreviation(std::string_view text, const CLexicon& lists);

}  // namespace zuv
