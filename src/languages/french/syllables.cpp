#include "languages/french/syllables.h"

#include "frontend/pipeline/syllable_builder.h"

namespace zuv::french {
namespace {

// At a vowel, whether its syllable ends with it ("pa.ta", "pa.tra") or takes the next consonant
// along ("par.ti", "pas.ta").
bool ClosesAtVowel(const SyllableContext& at, const PhonemeClasses& classes) {
  const PhonemeId n1 = at.next1;
  const PhonemeId n2 = at.next2;
  if (classes.bVowel(n1) || classes.bVowel(n2)) return true;
  if (classes.bFricative(n2) || classes.bNasal(n2) || classes.bPlosive(n2)) return false;
  if (classes.bFricative(n1) || classes.bPlosive(n1)) return true;
  if (classes.bGlide(n1)) return false;
  return classes.bGlide(n2);
}

}  // namespace

_eTypeResult SyllabifyFrench(CUtterance& utterance, const PhonemeClasses& classes) {
  const auto closesAfter = [&classes](const SyllableContext& at) {
    if (at.nucleiLeft == 0 && at.wordHasNucleus) return false;
    // Kept open at its vowel, a syllable closes after the one consonant that follows.
    if (!at.isNucleus) return at.syllableHasNucleus;
    return ClosesAtVowel(at, classes);
  };
  return SyllabifyWords(utterance, classes, {.closesAfter = closesAfter});
}

}  // namespace zuv::french
