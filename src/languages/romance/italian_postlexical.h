// The Italian corrections of the pronunciations before syllables are made: elided prefixes and
// possessives join their hosts, s between vowels is voiced or not, and the letter-to-sound output
// gets its fixes, the restored "è" among them.
#pragma once

#include <functional>
#include <unordered_map>

#include "frontend/data/language_data.h"
#include "languages/romance/italian_words.h"
#include "languages/romance/phoneme_names.h"

namespace zuv::italian {

struct PostlexicalContext {
  CUtterance& utterance;
  const CLanguageData& data;
  const PhonemeNames& names;
  std::function<bool(const CWord&)> inLexicons;
};

// What a word learnt by absorbing an elided prefix.
struct Contraction {
  bool known;              // whether a lexicon knew the word before
  uint32_t phonemesAdded;  // in front
};
using Contractions = std::unordered_map<const CWord*, Contraction>;

// "l" "amico" is "l'amico", "Gianni" "s" is "Gianni's". kResultItalianContraction when the tag set
// lacks either tag, or a prefix is not one of the table.
_eTypeResult JoinContractions(const PostlexicalContext& context, Contractions& contractions);

// An s between vowels is z in words that no lexicon knows ("casa"), unless what precedes is a
// prefix ("risalire") or an ending keeps it voiceless.
void VoiceSibilants(const PostlexicalContext& context, const Contractions& contractions);

// The fixes of the letter-to-sound output, driven by the letters of each word.
void FixPhonetization(const PostlexicalContext& context, GraveAccents& accents);

}  // namespace zuv::italian
