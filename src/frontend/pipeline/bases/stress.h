// Stress is kept twice, on a syllable and on its nucleus. These keep the two in step.
#pragma once

#include "frontend/utterance/units.h"

namespace zuv {

void SetStress(CSyllable& syllable, uint8_t stress);
void SetStress(CPhoneme& phoneme, uint8_t stress);
void RemoveStress(CWord& word);

// The phonemes of the word that have any stress.
int CountStress(const CWord& word);
inline bool HasStress(const CWord& word) { return CountStress(word) > 0; }

}  // namespace zuv
