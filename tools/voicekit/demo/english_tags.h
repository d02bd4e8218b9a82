// Converts the part-of-speech lexicon of the package festlex-poslex into rules of the US English
// tagger. Each word gets its likeliest tag in the newswire text that the lexicon was counted on.
#pragma once

#include <string>
#include <string_view>

namespace zuv::voicekit {

// Rules for tree.txt, as "0=PoS 1=0 4=said|told 31=26 -> 0.6": a score for the likeliest tag of
// each word of `poslex` (and, but for nouns, of its capitalised form, at the start of a sentence),
// less the nouns, which the hand-written rules give every word, and the words that `handRules`
// names. `tags` is the locale's tags.txt.
std::string ConvertTagLexicon(std::string_view poslex, std::string_view handRules,
                              std::string_view tags);

}  // namespace zuv::voicekit
