// Tagging with the maximum-entropy tagger that a language's data brings along.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

// Puts the tagger of the additional section into the model slot. There is none if the section is
// empty, or damaged, which gives kResultImageUnreadable.
_eTypeResult LoadTagger(CLanguageData& data);

// A full tag for each word. It is empty for a word that the tagger has none for, and for all words
// without a tagger.
std::vector<std::string> FullTags(const CUtterance& utterance, const CLanguageData& data);

// The longest start of a full tag that the tag set knows, without cutting an attribute: "subst:nom"
// of "subst:nom:sg:m". The whole tag if there is none.
std::string_view convertPoSTagStringDegressive(std::string_view tag, const CPoSTagSet& tagSet);

}  // namespace zuv
