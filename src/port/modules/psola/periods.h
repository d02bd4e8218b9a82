// Plans the grains of each unit, and with them its pitch and duration. No sample is touched here.
#pragma once

#include "port/modules/psola/records.h"

namespace zuv::port::PSOLA {

// Half a phone of this many periods lasts about a minute; no modifier makes it longer.
inline constexpr size_t kMostGrainsPerHalf = 8192;

struct PhraseSettings {
  unsigned startSilenceMs;
  unsigned endSilenceMs;
  unsigned maxSilenceMs;  // of a pause inside the phrase
  bool trim;              // start at the first unit's second phone
  float smoothFactor;     // from 0 to 1: how far to level the pitch at joins
};

// Also shortens each break by the recorded silence that its neighbours keep.
void PlanGrains(Records records, const PhraseSettings& settings, float sampleRate);

}  // namespace zuv::port::PSOLA
