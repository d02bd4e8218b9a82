// Plans the grains of each unit, and with them its pitch and duration. No sample is touched here.
#pragma once

#include "port/modules/psola/records.h"

namespace zuv::port::PSOLA {

// A unit is rendered in memory as a whole, so no modifier or contour may stretch half a phone
// further than this.
inline constexpr float kLongestHalf = 60;  // seconds
inline constexpr size_t kMostGrainsPerHalf = 8192;
// No pitch is this low: the limit keeps damaged marks from asking for hours of samples.
inline constexpr float kLongestPeriod = 1;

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
