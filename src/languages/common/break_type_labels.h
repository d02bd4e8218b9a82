// The 53-field labels of the languages whose phrases end at every break (Turkish, Indonesian,
// Cantonese). They share the counting and the pieces, and differ in the table below.
#pragma once

#include "frontend/output/context_labels.h"

namespace zuv {

//              phrase field h3   pauses print   "x" in a c d f g i   d1 e1 f1        caps
// Turkish      "^"               x              0, b16 "novowel"     split at "-"    none
// Indonesian   "^"               X              x                    always "X"      none
// Cantonese    "@"               x              as Turkish           as Turkish      19 and 20
//
// The writers start no sequence in the queue: WriteLabels appends to whatever it holds.
extern const LabelDialect kTurkishLabels;
extern const LabelDialect kIndonesianLabels;
extern const LabelDialect kCantoneseLabels;

}  // namespace zuv
