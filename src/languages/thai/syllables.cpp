/*
 * Walks the pronunciation's items and the word's phonemes side by side, a "." opening a new
 * syllable and a matching name moving one phoneme into the current one.
 */
#include "languages/thai/syllables.h"

#include "utilities/ascii.h"

namespace zuv::thai {
namespace {

// The Thai vowels. A name such as "ac2" is a long a of tone 2.
constexpr PhonemeId kFirstVowel = 0x1101;
constexpr PhonemeId kLastVowel = 0x117E;
constexpr char kLongMark = 'c';

bool IsThaiVowel(PhonemeId id) { return id >= kFirstVowel && id <= kLastVowel; }

}  // namespace

void SyllabifyByDictionary(CUtterance& utterance, const CLanguageData& data, CWord& word) {
  CSyllable* syllable = &utterance.AddSyllable(word);
  CPhoneme* phoneme = word.phonemes().first();
  for (const std::string_view item : SplitWords(word.pronunciation, " ")) {
    if (!phoneme) return;
    if (item == ".") {
      syllable = &utterance.AddSyllable(word);
      continue;
    }
    const std::string_view name = data.phonemeSet().NameOf(phoneme->id).value_or("");
    // An unmatched item is passed over while the phoneme waits for the next one.
    if (name.empty() || item != name) continue;
    utterance.AppendToSyllable(*syllable, *phoneme);
    if (IsThaiVowel(phoneme->id)) {
      phoneme->longVowel = name.size() > 1 && name[1] == kLongMark;
      // The tone is kept as its character: "ac2" stores '2', not the number 2.
      phoneme->stress = syllable->stress = static_cast<uint8_t>(name.back());
      syllable->nucleus = phoneme;
    }
    phoneme = phoneme->nextInWord();
  }
}

}  // namespace zuv::thai
