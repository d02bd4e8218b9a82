// Japanese phrase breaks: a linear-chain CRF of three labels (no, short, long break) whose node
// weights a tree gives for each word and whose transition weights are stored with it.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"
#include "languages/japanese/kana_dictionary.h"

namespace zuv::japanese {

// The weights of the edges: from each label, and from outside the sentence.
// kResultBadKanaDictionary if the tree lacks one, or it is not three floats.
_eTypeResult ReadEdgeWeights(const CDecisionTree& tree, KanaModel& model);

// Decides the words whose break is undecided.
_eTypeResult PredictBreaks(CUtterance& utterance, const CDecisionTree& tree,
                           const KanaModel& model);

// One intonation phrase; an accentual phrase ends at each short or long break, and a long pause
// follows it. A short break becomes a long one.
void BuildPhrases(CUtterance& utterance);

}  // namespace zuv::japanese
