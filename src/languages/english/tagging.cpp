#include "languages/english/tagging.h"

#include "languages/english/symbols.h"

namespace zuv::english {
namespace {

constexpr std::string_view kNumberWords[] = {
    "billion",  "eight",  "eighteen",  "eighty",  "eleven",  "fifteen", "fifty",    "five",
    "forty",    "four",   "fourteen",  "hundred", "million", "nine",    "nineteen", "ninety",
    "one",      "seven",  "seventeen", "seventy", "six",     "sixteen", "sixty",    "ten",
    "thirteen", "thirty", "thousand",  "three",   "twelve",  "twenty",  "two",      "zero"};

// Each row holds up to and including its tag.
constexpr std::pair<PoSTag, G2PPoSTag> kBroadTags[] = {
    {PoSTag_CoordinatingConjunction, G2PPoSTag_CoordinatingConjunction},
    {PoSTag_CardinalNumber, G2PPoSTag_Noun},
    {PoSTag_Determiner, G2PPoSTag_Determiner},
    {PoSTag_Existential, G2PPoSTag_Adverb},
    {PoSTag_ForeignWord, G2PPoSTag_Noun},
    {PoSTag_Preposition_Or_SubordinatingConjunction, G2PPoSTag_Preposition},
    {PoSTag_Adjective_Superlative, G2PPoSTag_Adjective},
    {PoSTag_Modal, G2PPoSTag_Verb},
    {PoSTag_PreDeterminer, G2PPoSTag_Noun},
    {PoSTag_PossessiveEnding, G2PPoSTag_Adjective},
    {PoSTag_PossessivePronoun, G2PPoSTag_Pronoun},
    {PoSTag_Particle, G2PPoSTag_Adverb},
    {PoSTag_Symbol, G2PPoSTag_Noun},
    {PoSTag_To, G2PPoSTag_Preposition},
    {PoSTag_Interjection, G2PPoSTag_Interjection},
    {PoSTag_Verb_3rdPersonSingularPresent, G2PPoSTag_Verb},
    {PoSTag_WH_determiner, G2PPoSTag_Adjective},
    {PoSTag_WH_pronoun_Possessive, G2PPoSTag_Pronoun},
    {PoSTag_WH_adverb, G2PPoSTag_Adverb},
};

}  // namespace

// The last tree of each tag is not asked.
constinit const TreeTagging kTagging{.tags = nPoSTags,
                                     .treesPerTag = nPoSTagFeatureID - 1,
                                     .numberWords = kNumberWords,
                                     .keepsGivenTags = true};

uint8_t BroadTagOf(uint8_t tag) {
  if (tag < PoSTag_BEGIN) return tag;
  for (const auto& [last, broad] : kBroadTags) {
    if (tag <= last) return broad;
  }
  return tag;
}

}  // namespace zuv::english
