// Hindi phrases and word accents, from the two prosody trees: a break after a word where the
// break tree answers "B", and an accent on a word where the accent tree answers other than "N".
#pragma once

#include "frontend/output/output_source.h"
#include "languages/hindi/prosody_trees.h"

namespace zuv::hindi {

// Decides the undecided breaks; without trees they are none. A word between two others only.
void PredictBreaks(const OutputSource& source, const ProsodyTrees* trees);

void PredictAccents(const OutputSource& source, const ProsodyTrees* trees);

}  // namespace zuv::hindi
