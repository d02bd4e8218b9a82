// Whether a full stop closes an abbreviation of the language data's lists rather than a sentence.
#pragma once

#include <string_view>

namespace zuv {

class CLexicon;

// Whether the last word of `text`, which lacks its full stop, is in a list of abbreviations. The
// word runs from the last blank, so "(cf" is looked up with its parenthesis.
bool EndsWithAbbreviation(std::string_view text, const CLexicon& lists);

}  // namespace zuv
