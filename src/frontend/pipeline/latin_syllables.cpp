#include "frontend/pipeline/latin_syllables.h"

#include "frontend/pipeline/syllable_builder.h"

namespace zuv {
namespace {

// Whether a syllable ends after the phoneme just added. Only once the word has had a vowel, so
// that a word-initial run of consonants stays together.
bool ClosesLatinSyllable(const SyllableContext& at, const PhonemeClasses& classes) {
  if (!at.wordHasNucleus) return false;
  const auto vowel = [&](PhonemeId id) { return classes.bVowel(id); };
  const auto semivowel = [&](PhonemeId id) { return classes.bSemiVowel(id); };
  const auto consonant = [&](PhonemeId id) { return classes.bConsonant(id); };
  const auto plain = [&](PhonemeId id) { return classes.bConsonantNotNG(id); };

  if (vowel(at.current) && vowel(at.next1)) return true;                         // V.V
  if (vowel(at.current) && semivowel(at.next1) && vowel(at.next2)) return true;  // V.jV
  if (classes.bNG(at.current) &&
      (vowel(at.next1) || ((consonant(at.next1) || semivowel(at.next1)) && vowel(at.next2)))) {
    return true;  // ng.V, ng.CV
  }
  if ((plain(at.next1) || semivowel(at.next1)) && semivowel(at.next2) && vowel(at.next3)) {
    return true;  // .CjV, .jjV
  }
  return plain(at.next1) && vowel(at.next2);  // .CV
}

}  // namespace

void SyllabifyLatinWord(CUtterance& utterance, CWord& word, const PhonemeClasses& classes,
                        const LatinVowelMarks& marks) {
  for (CPhoneme& phoneme : word.phonemes()) {
    if (!classes.bVowel(phoneme.id)) continue;
    phoneme.longVowel = classes.bLongVowel(phoneme.id);
    phoneme.stress = marks[classes.GetVowel_Stress(phoneme.id)];
  }
  const SyllablePolicy policy{
      .closesAfter = [&](const SyllableContext& at) { return ClosesLatinSyllable(at, classes); }};
  BuildSyllables(utterance, word, classes, policy);
}

}  // namespace zuv
