/*
 * Writes stress to a syllable and its nucleus together, starting from whichever of the two the
 * caller holds.
 */
#include "frontend/pipeline/bases/stress.h"

namespace zuv {

void SetStress(CSyllable& syllable, uint8_t stress) {
  syllable.stress = stress;
  if (syllable.nucleus) syllable.nucleus->stress = stress;
}

void SetStress(CPhoneme& phoneme, uint8_t stress) {
  phoneme.stress = stress;
  // Any phoneme passed here overwrites its syllable's stress, nucleus or not, so pass the nucleus.
  if (phoneme.syllable()) phoneme.syllable()->stress = stress;
}

void RemoveStress(CWord& word) {
  for (CPhoneme& phoneme : word.phonemes()) phoneme.stress = kUnstressed;
  for (CSyllable& syllable : word.syllables()) syllable.stress = kUnstressed;
}

int CountStress(const CWord& word) {
  int count = 0;
  for (const CPhoneme& phoneme : word.phonemes()) count += phoneme.stress != kUnstressed;
  return count;
}

}  // namespace zuv
