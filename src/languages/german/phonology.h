// German syllables, and what becomes of the phonemes once the pauses stand between them.
#pragma once

#include "frontend/utterance/utterance.h"

namespace zuv::german {

_eTypeResult Syllabify(CUtterance& utterance);

// p, t and k that open a syllable are aspirated before a stressed vowel, n, r or l, and only there.
// A glottal stop stays only before a vowel.
void ApplyAspiration(CUtterance& utterance);

// A schwa and the l, m or n after it become one syllabic consonant: "Mittel", "haben".
void ApplySylCons(CUtterance& utterance);

// Before a pause a plosive is voiceless and aspirated: "Tag", "Hut".
void ApplyTerminalDevoicing(CUtterance& utterance);

// Of two plosives made at the same place only the second is left: "mit dem". No step runs this.
void ApplyGemination(CUtterance& utterance);

}  // namespace zuv::german
