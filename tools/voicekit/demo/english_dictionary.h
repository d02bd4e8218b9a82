// Converts the pronouncing dictionary of the package festlex-cmu and its letter-to-sound rules.
// What cannot be read throws std::runtime_error.
#pragma once

#include "voicekit/language/letter_trees.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {

// A word's first reading gets the general tag; where it has several, each also gets the tag of its
// word class.
std::vector<LexiconEntry> ConvertDictionary(std::string_view text, const Symbols& symbols);

// The contractions and the few mended words among the additions that come with the dictionary.
std::vector<LexiconEntry> ConvertAdditions(std::string_view text, const Symbols& symbols);

// Adds `corrections`, dropping every earlier reading of their words.
void Correct(std::vector<LexiconEntry>& entries, const std::vector<LexiconEntry>& corrections);

// The names of the letters a to z in both cases, from the one-letter words.
std::map<std::string, PhonemeIds> LetterNames(const std::vector<LexiconEntry>& entries);

LetterTrees ConvertLetterRules(std::string_view text);

}  // namespace zuv::voicekit
