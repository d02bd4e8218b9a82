// Latin letters inside Korean text, written in Hangul before tagging, since the tagger and the
// reading rules know only Hangul: "TV" is spelled 티브이, and "pop" read whole as 팝. A word is
// found whole in the word lexicon, or split by the pronounceability automaton into letters to spell
// and pieces to read through the piece lexicon, or as English phonemes that a tree writes in jamo.
#pragma once

#include <array>
#include <string>

#include "frontend/data/language_data.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// The texts of the next three words, which the tree of English phonemes may ask about.
using NextWords = std::array<std::string_view, 3>;

// Appends the Hangul reading of an ASCII word to `out`; with `spell` its letters are named.
_eTypeResult LatinWordInHangul(const CLanguageData& data, std::string_view word, bool spell,
                               const NextWords& next, std::string& out);

// Jamo codes as syllables: "1a4" is 간, and a consonant without a vowel gets ㅡ: "S" is 트.
std::string JasoCodesToSyllables(std::string_view codes);

// Writes English phonemes, names between blanks, in Hangul through the tree whose leaves give the
// number of phonemes they stand for and their jamo: "2 ㅍㅏ" for "p aa".
_eTypeResult EnglishPhonemesToHangul(const CDecisionTree& tree, std::string_view phonemes,
                                     std::string& out);

// How a voice wants underscores between Latin words kept.
struct RecombineOptions {
  bool recombine = false;  // "_XML_Recombine_English_Or_Number"
  bool smallVoice = false;
};

// Makes the words of a generated text after writing its runs of letters and apostrophes in Hangul;
// kResultNotHandled leaves a text without them to the default.
_eTypeResult AddLatinWords(CUtterance& utterance, const CLanguageData& data,
                           const _sTypeParameterForAddNewWords& parameters,
                           const RecombineOptions& options);

// Rewrites the runs of letters and apostrophes inside the words of the utterance.
_eTypeResult RewriteLatinInWords(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::korean
