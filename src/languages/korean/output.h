// The texts that a Korean sentence is written out as: labels for parametric voices, a line of
// phonemes, and markup for the port engine.
#pragma once

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv::korean {

// A label for each phoneme: its five names, where its syllable stands in the word, where the word
// stands in its accentual phrase, and whether the sentence ends or asks.
_eTypeResult WriteLabels(const OutputSource& source, CLabel& queue);

enum class LineUse { Debug, Host };

// The phonemes of each morpheme, words parted by ", " after a pause and "_ " otherwise, and the
// sentence's mark at the end.
std::string PhonemeLine(const OutputSource& source, LineUse use);

_eTypeResult WriteXml(const OutputSource& source, SpeakingStyle style, CLabel& queue);

}  // namespace zuv::korean
