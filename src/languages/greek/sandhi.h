// How Greek sounds change where two words meet. The language class runs neither rule.
#pragma once

#include "frontend/utterance/utterance.h"

namespace zuv::greek {

// A final n takes the place of a voiced plosive after it: "δεν μπορώ" has an m.
void AssimilateN(CUtterance& utterance);

// The accusative article voices a plosive: "τον πατέρα" has a b.
void VoicePlosives(CUtterance& utterance);

}  // namespace zuv::greek
