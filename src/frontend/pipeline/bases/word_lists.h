// Tests against the short word and phoneme lists that languages compile in.
#pragma once

#include <span>
#include <string_view>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv {

using WordList = std::span<const std::string_view>;

// Ignores case as STRICMP does.
bool bArrayMemberCaseInsensitive(std::string_view text, WordList list);
bool bArrayMemberCaseSensitive(std::string_view text, WordList list);

// Whether `text` ends with one of `endings`, or is one.
bool SuffixMatch(std::string_view text, WordList endings);

// -1 if `id` is not in the list.
int ArrayPosition(PhonemeId id, std::span<const PhonemeId> list);

}  // namespace zuv
