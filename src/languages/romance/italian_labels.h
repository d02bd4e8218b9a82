// The labels of the Italian voices: 26 values of the customary fields, clipped at 50, with the
// boundary tone as a digit.
#pragma once

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv::italian {

// Starts the queue and appends a label for each phone and the two edge pauses.
_eTypeResult WriteItalianLabels(const OutputSource& source, CLabel& queue);

}  // namespace zuv::italian
