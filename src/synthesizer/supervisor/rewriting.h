// The steps by which a text is made readable aloud. They keep no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synthesizer/supervisor/symbol_names.h"

namespace zuv {

// Makes one character of each UTF-16 pair whose halves were encoded apart, as some hosts send them.
// Unpaired high surrogates and invalid bytes are dropped, so the text never grows.
std::string JoinSurrogatePairs(std::string_view text);

// The text with " name " for each emoji, or " name ,skin tone ". Nothing if it has no emoji.
std::optional<std::string> NameEmoji(std::string_view text, const TextLocale& locale);

// Drops the characters beyond U+FFFF, except some rare ideographs that have a common equivalent.
std::string ReduceToBasicPlane(std::string_view text);

// The text with " name " for each square-root sign.
std::string NameOperators(std::string_view text, std::string_view language);

// In Turkish, writes some foreign accented letters as plain ones.
std::string FoldForeignLetters(std::string_view text, std::string_view language);

// The codes for a host's names of a language and a country.
TextLocale FindTextLocale(std::string_view language, std::string_view country);

}  // namespace zuv
