// Latin-script words inside text of another script, such as "iPhone" in Chinese: each token
// becomes one word whose pronunciation is found whole in the main lexicon, or piece by piece: the
// letters that cannot be said are spelled ("BB" of "BBC"), the rest read by the Latin-word lexicon
// or the letter-to-sound model.
#pragma once

#include "frontend/pipeline/language_dependent.h"
#include "frontend/text/word_builder.h"
#include "zuv/locale.h"

namespace zuv {

// What the languages that use this do differently.
struct LatinWordPolicy {
  uint8_t tag;
  bool checksTokenCount = true;  // more than one token consumed gives an error
  bool dropsToneMarks = false;   // digits and ':' leave the phoneme names: "AA1" reads "AA"
  bool emptyTextMakesWord = true;
  bool readsPossessive = false;  // "Tom's" reads as "Tom" and then "s"
  bool takesMarkup = false;      // the word gets the token's SSML settings
  G2PKind kind = G2PKind::Ordinary;
};

// The reading of a Latin-script text: phoneme names between blanks, without a blank at the end.
std::string ReadLatinText(const CLanguageData& data, _eTypeLanguage language, std::string_view text,
                          G2PKind requested, const LatinWordPolicy& policy);

// Appends the one word for the text of `parameters`, which carries its reading as pronunciation.
_eTypeResult AddLatinWord(CUtterance& utterance, const CLanguageData& data, _eTypeLanguage language,
                          const _sTypeParameterForAddNewWords& parameters,
                          const LatinWordPolicy& policy);

}  // namespace zuv
