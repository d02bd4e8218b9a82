// Pitch that the document dictates: <ph duration="0.2" contour="(0%,100) (0.15,200)"/> rises from
// 100 Hz at the phone's start to 200 Hz after 0.15 of its 0.2 seconds.
#pragma once

#include "port/modules/psola/records.h"

namespace zuv::port::PSOLA {

// Replaces the voiced grains of each half of the unit whose phone has a contour. A half keeps its
// grains when the contour cannot be played.
void applyContour(InstanceSynthesisData& unit, float sampleRate);

}  // namespace zuv::port::PSOLA
