// The tag transition scores of the Chinese word segmenters. Only some rows of each table are
// known; tools/tables/transitions.py estimates the other cells, and its data says which are which.
#pragma once

#include "frontend/pipeline/word_lattice.h"

namespace zuv {

extern const TransitionScores kMandarinTransitions;
extern const TransitionScores kCantoneseTransitions;
extern const TransitionScores kTaiwanTransitions;

}  // namespace zuv
