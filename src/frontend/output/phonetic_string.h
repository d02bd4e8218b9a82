// A sentence as one line of phones: "hh ax l ow1 , _ w er1 l d .".
#pragma once

#include "frontend/data/symbol_sets.h"
#include "frontend/output/phone_spelling.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

// The names of the word's phonemes, first to last, between single blanks: "b o1 n". Of several
// names for one id the set gives its first; an id that it does not name is left out. Empty for a
// word without phonemes.
std::string toPhoneticString(const CWord& word, const CPhonemeSet& phonemes);

// Empty for a sentence without phonemes.
std::string SpellSentence(const OutputSource& source, const PhoneSpelling& spelling,
                          const PauseMarks& pauses = {});

// Stores the line that hosts get from ENGINE_G2P in the queue, or none if it is empty.
void Phoneticize(const OutputSource& source, CLabel& queue);

// Writes a line to the host's debug stream gPhonemeLabel_fp, if it has set one.
void DumpPhonemeLine(std::string_view line);
// The same, with the line of a language that has none of its own.
void DumpPhonemes(const OutputSource& source);

}  // namespace zuv
