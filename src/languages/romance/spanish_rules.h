// The rules of Spanish sounds that the lexicon cannot know: where syllables end, which words keep
// their stress, and how sounds change where words meet.
#pragma once

#include <functional>
#include <string_view>

#include "frontend/utterance/utterance.h"
#include "languages/romance/phoneme_names.h"

namespace zuv::spanish {

enum class Dialect : uint8_t {
  Spain,
  America,  // a lone "tS" or "rr" between vowels closes the syllable before it: "mutS.o"
};

// How the voice's phoneme set marks stress and sound classes.
inline constexpr PhonemeClasses kSpainClasses{.semiVowel = 0x2000,
                                              .vowel = 0x8000,
                                              .consonant = 0x4000,
                                              .primaryStress = 0x9000,
                                              .fricative = 0x4100,
                                              .glide = 0x2000,
                                              .nasal = 0x4200,
                                              .plosive = 0x4400,
                                              .trill = 0x4800,
                                              .voicedConsonant = 0x5000};
inline constexpr PhonemeClasses kAmericaClasses = [] {
  PhonemeClasses classes = kSpainClasses;
  classes.primaryStress = 0x8100;
  return classes;
}();

_eTypeResult Syllabify(CUtterance& utterance, const PhonemeClasses& classes,
                       const PhonemeNames& names, Dialect dialect);

// Gives words that no lexicon knows the default stress, takes it from function words, keeps one in
// words with several, and gives "-mente" adverbs a second one on their base. `inLexicon` says
// which words keep what their pronunciation gave them.
void FixStress(CUtterance& utterance, const PhonemeNames& names,
               const std::function<bool(const CWord&)>& inLexicon);

// A "j" with no vowel on either side is the vowel "i".
void VocalizeLoneGlides(CUtterance& utterance, const PhonemeClasses& classes,
                        const PhonemeNames& names);

enum class Junctions : uint8_t {
  Port,
  Parametric,  // "n" stays before "m", and "b" after "n" becomes "bh"
};

// Nasals take the place of the next consonant, b d g soften, s voices, and the word "y" glides
// before a vowel. A sound that the language has no name for becomes id 0, here and in
// VocalizeLoneGlides: the rules are written for a set that has them all.
void ApplyJunctionRules(CUtterance& utterance, const PhonemeClasses& classes,
                        const PhonemeNames& names, Junctions junctions);

// Whether an ellipsis after `text` ends the sentence. After a hum, "mmm...", it does not. No step
// asks this: it is offered to hosts of the port class.
bool UtteranceBreak_WhetherToBreak_ELLIPSIS(std::string_view text);

}  // namespace zuv::spanish
